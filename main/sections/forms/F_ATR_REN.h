#pragma once
// F_ATR_REN: one entity under the income-attribution regime in which the
// declarant takes part (annex 4 of model 036): its NIF, name, activity code
// and address. An entity is also a person: a NIF whose person is stored
// fills the screen with the stored data, and accept then updates that
// person rather than adding one. The person and the entity are stored in
// one transaction.

#include <string>

#include "PantallaEntrada.h"
#include "hq/clsAnexos.h"
#include "ui_F_ATR_REN.h"

namespace hq {

class F_ATR_REN : public FormRegistro<Ui::F_ATR_REN> {
  public:
    F_ATR_REN();

  protected:
    void Form_Load() override;
    bool booNuevoRegistro(rt::CollectionPtr& p_Registro) override { return objEntidad.booNUEVO(p_Registro); }
    bool booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp,
                            std::string& p_strMensaje) override;
    bool booGrabarRegistro(rt::CollectionPtr& p_Col) override;
    void Corregir(int p_intIndice) override;
    void OtraLista(int p_intIndice) override;

  private:
    // The NIF left after a change: zeros in front, then the stored person.
    void ComprobarNif();

    clsEntidad objEntidad;
    bool booAltaPersona = false;
    bool booCambioNif = false;
};

}  // namespace hq
