#pragma once
// F_DECLARANTE_LISTA: every declarant of the declarations database, the way
// into all stored data. A child window of the main window; its buttons
// create a declarant, open (modify) the selected one, delete it, go to its
// declarations, and close the list. Every action on a stored declarant first
// takes its record lock ("DECLARANTE", the NIF), so that two running copies
// never work on one declarant at the same time.
//
// The main window opens it by name with the declarant to position on (a new
// declarant with default values when none) in Datos under "DECLARANTE" and
// its language in strIdioma.

#include <memory>
#include <string>

#include "gespan/clsControladorGrid.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_DECLARANTE_LISTA.h"

namespace hq {

class F_DECLARANTE_LISTA : public ui::qt::FormOf<Ui::F_DECLARANTE_LISTA> {
  public:
    F_DECLARANTE_LISTA();

    std::string strIdioma = "C";
    rt::CollectionPtr Datos = rt::Collection::New();

  protected:
    void Form_Load() override;
    void Form_Resize() override;

  private:
    void CargarGrid(std::string p_strNif);
    void cmd_Click(int p_intIndice);
    // The NIF of the selected row; "" when there is none.
    std::string strNifSeleccionado();
    // The lock of the declarant, or message PAN 45.
    bool booBloquear(const std::string& p_strNif);
    void Editar(const std::string& p_strNif);
    void Borrar(const std::string& p_strNif);
    void Declaraciones(const std::string& p_strNif);

    std::shared_ptr<gespan::clsControladorGrid> m_Grid;
    clsDeclarante objDeclarante;
    clsDeclaracion objDeclaracion;
};

}  // namespace hq
