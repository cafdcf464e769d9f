#pragma once
// F_ACT_ECON: one economic activity the declarant carries on outside the
// home territory (annex 4 of model 036): its activity code and
// description, its start date and the address where it is carried on. It
// checks and stores the record itself; a change of the code of a stored
// activity moves that activity to the new code.

#include <string>

#include "PantallaEntrada.h"
#include "hq/clsAnexos.h"
#include "ui_F_ACT_ECON.h"

namespace hq {

class F_ACT_ECON : public FormRegistro<Ui::F_ACT_ECON> {
  public:
    F_ACT_ECON();

    // Set by the caller for a new activity while its list is empty: the
    // declaration's own activity is offered.
    bool booPrimera = false;

  protected:
    void Form_Load() override;
    bool booNuevoRegistro(rt::CollectionPtr& p_Registro) override {
        return objActividad.booNUEVO(p_Registro);
    }
    bool booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp,
                            std::string& p_strMensaje) override;
    bool booGrabarRegistro(rt::CollectionPtr& p_Col) override;
    void DespuesDePanMem(rt::CollectionPtr& p_Col) override;
    void Corregir(int p_intIndice) override;
    void OtraLista(int p_intIndice) override;

  private:
    // The declaration's activity into the new record.
    void CopiarPrimeraActividad();

    clsActividadFuera objActividad;
    // The code kept apart from its box (which shows "000000" for some).
    std::string strCodigoEpigrafe;
    // The code the handed-over record is stored under.
    std::string m_strCodigoGrabado;
};

}  // namespace hq
