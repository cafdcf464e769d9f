#pragma once
// F_RES_037: the summary of one model 037 declaration, a child window of the
// main window. It shows the declarant, the cause of the declaration and the
// declared activity, and offers four actions: change the declarant, fill in
// the activity and tax situation (F_DEC_037), print the declaration and go
// back to the declaration list.
//
// The caller sets `Datos` (the DECLARANTE and DECLARACION instances loaded by
// the declaration class) and `strIdioma`, also by name, and shows the window
// without waiting. While it is open the window is registered as the summary
// of that declaration in this running copy. A 037 declaration is stored by
// its activity screen; printing checks it and prints what the window holds.

#include <memory>
#include <string>
#include <vector>

#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_RES_037.h"

namespace hq {

class VentanaAbierta;

class F_RES_037 : public ui::qt::FormOf<Ui::F_RES_037> {
  public:
    F_RES_037();
    ~F_RES_037() override;

    rt::CollectionPtr Datos = rt::Collection::New();
    std::string strIdioma = "C";
    const std::string strNombre = "F_RES_037";

  protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_Unload(int& cancel) override;

  private:
    // Header, causes and activity of the declaration collection.
    void CargarPantalla(const rt::CollectionPtr& p_Datos);
    void cmd_Click(int p_intIndice);
    void ModificarDeclarante();
    // The activity screen on a copy of the declaration loaded afresh; the
    // window adopts what the screen stored.
    void MostrarActividad();
    void ImprimirDeclaracion();
    std::string Titulo();

    // The DECLARACION properties that make up the causes list.
    const std::vector<std::string> colCausas{"MOD_DATOS"};
    std::unique_ptr<VentanaAbierta> m_Registro;
};

}  // namespace hq
