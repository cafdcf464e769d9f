#pragma once
// F_DECLARACION_LISTA: the declarations of one declarant, the only place
// where a declaration is created, opened or deleted. A child window of the
// main window, opened by name with the declarant in Datos under
// "DECLARANTE" and the declaration to position on under "DECLARACION" (it
// may carry only default values). Its buttons create a declaration (its
// name, then its causes, then its summary), open the selected one in the
// summary of its model, delete it, and go back to the declarant list.
//
// While it is open the declarant counts as one with a window open in this
// copy, so that its record lock is kept.

#include <memory>
#include <string>

#include "gespan/clsControladorGrid.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsDeclaracion.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_DECLARACION_LISTA.h"

namespace hq {

class F_DECLARACION_LISTA : public ui::qt::FormOf<Ui::F_DECLARACION_LISTA> {
  public:
    F_DECLARACION_LISTA();

    std::string strIdioma = "C";
    rt::CollectionPtr Datos = rt::Collection::New();

  protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& p_intCancel) override;

  private:
    void CargarGrid(std::string p_strNombre);
    void cmd_Click(int p_intIndice);
    // The name of the selected row; "" when there is none.
    std::string strNombreSeleccionado();
    // The name dialog: True when a declaration was named and stored.
    bool NuevaDeclaracion();
    // The causes screen on the new declaration: True when accepted.
    bool MostrarFormulario();
    // The summary window of the declaration's model.
    void AbrirDeclaracion(rt::CollectionPtr p_Declarante, const std::string& p_strNombre);

    std::shared_ptr<gespan::clsControladorGrid> m_Grid;
    clsDeclaracion objDeclaracion;
    std::unique_ptr<VentanaAbierta> m_Registro;
};

}  // namespace hq
