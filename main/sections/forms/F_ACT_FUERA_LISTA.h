#pragma once
// F_ACT_FUERA_LISTA: annex 4 of model 036, the economic activities carried
// on outside the home territory and the entities under the
// income-attribution regime in which the declarant takes part, each list
// with its buttons, and the three read-only answers of the method by which
// the net income is determined (those of the income-tax section while an
// entity is listed). The records are stored by their screens at once;
// accept stores the declaration, refused while the declaration requires
// the annex and both lists are empty.

#include <QWidget>

#include <memory>
#include <string>

#include "ListaAnexo.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "ui_F_ACT_FUERA_LISTA.h"

namespace hq {

class F_ACT_FUERA_LISTA : public ui::qt::FormOf<Ui::F_ACT_FUERA_LISTA> {
  public:
    F_ACT_FUERA_LISTA();

    std::string strIdioma = "C";
    const std::string strNombre = "F_ACT_FUERA_LISTA";
    rt::CollectionPtr Datos = rt::Collection::New();
    std::string strTitCabecera;

  protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;

  private:
    void cmd_Click(int p_intIndice);
    // The method answers: "_" while no entity is listed, else those of the
    // income-tax section.
    void RecuperarDatosIRPF(rt::CollectionPtr& p_Datos);
    void MemPan(rt::CollectionPtr& p_Datos);
    // The screen into `p_Datos` with the caller's DECLARANTE and
    // DECLARACION; True when every value reached it.
    bool PanMem(rt::CollectionPtr& p_Datos);

    RejillaAnexo m_Actividades;
    RejillaAnexo m_Entidades;
    clsActividadFuera objActividad;
    clsEntidad objEntidad;
    clsDeclaracion objDeclaracion;
    std::unique_ptr<VentanaAbierta> m_Registro;
};

}  // namespace hq
