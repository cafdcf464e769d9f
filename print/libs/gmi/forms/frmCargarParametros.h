#pragma once
// The parameter dialog: one row for each parameter description whose item 9
// names a dialog control ("TXT" a text box, "SFC" a text box with a file
// chooser, "PRI" a list of the installed printers), captioned with the INI
// key, filled from the dialog's INI file; "Aceptar" writes the values shown
// there.

#include <string>

#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_frmCargarParametros.h"

namespace gmi {

class frmCargarParametros : public ui::qt::FormOf<Ui::frmCargarParametros> {
  public:
    frmCargarParametros();

    // The parameter descriptions (nine items by position), keyed by
    // parameter name, in the order the caller added them.
    rt::CollectionPtr colPlantillaForm = rt::Collection::New();
    // The values accepted last, keyed by parameter name.
    rt::CollectionPtr colValores = rt::Collection::New();
    // True after "Aceptar" wrote every value.
    bool booAceptar = false;
    // The dialog's INI file: the folder of this library and "~FicPar.ini".
    std::string strFicheroINI;

    // Builds the rows and sizes the form; False (after a box) when a step
    // failed, the rows built so far staying.
    bool booCrearControles();

    using FormOf::ui;

  protected:
    void Form_QueryUnload(int& cancel, int unloadMode) override;

  private:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEscogerFichero_Click(int p_intIndice);
};

}  // namespace gmi
