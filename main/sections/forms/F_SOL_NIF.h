#pragma once
// F_SOL_NIF: the kind of entity that requests a NIF, asked by the declarant
// screen before it gives a declarant without NIF its provisional one. The
// answer is an entity type letter and, for three kinds, a sub-type letter;
// the dialog reads no declaration data and stores nothing.
//
//     ui::FormRef dialogo = ui::CreateForm("F_SOL_NIF");
//     dialogo->Let("strIdioma", strIdioma);
//     dialogo->Show(ui::vbModal);
//     std::string tipo = dialogo->Get("strTipoEntidad").ToStr();        // "" when closed by its close box
//     std::string subtipo = dialogo->Get("strSubTipoEntidad").ToStr();
//
// The members are reached by name as well: strIdioma, strNombre,
// strTipoEntidad, strSubTipoEntidad, MEM_PAN and PAN_MEM.

#include <string>

#include "ui/qt/form.h"
#include "ui_F_SOL_NIF.h"

namespace hq {

class F_SOL_NIF : public ui::qt::FormOf<Ui::F_SOL_NIF> {
  public:
    F_SOL_NIF();

    // The language of the captions ("C" Spanish, "E" Basque).
    std::string strIdioma = "C";
    // The key of the dialog's screen definition.
    const std::string strNombre = "F_SOL_NIF";
    // The entity type and sub-type letters: in, the option to select when the
    // dialog opens; out, the option accepted (both "" without one). Closing
    // the dialog by its close box leaves them as they were.
    std::string strTipoEntidad;
    std::string strSubTipoEntidad;

    // Selects the option of the letters (compared exactly); letters of no
    // option select nothing. Selecting counts as a click on the option.
    void MEM_PAN();
    // The letters of the first selected option, "" and "" when none is.
    void PAN_MEM();

    using FormOf::ui;

  protected:
    void Form_Load() override;

  private:
    void cmd_Click(int p_intIndice);
    void PermitirAceptar();
};

}  // namespace hq
