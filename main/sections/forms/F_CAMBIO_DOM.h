#pragma once
// F_CAMBIO_DOM: annex 6 of model 036, the change of the fiscal and social
// address. Each block has the old address, typed with its checks, and the
// new one, never typed: a button copies it from the declarant's current
// address or, for the social address, from the social address of the other
// census data. The social block is closed to a natural person.

#include <string>

#include "PantallaEntrada.h"
#include "ui_F_CAMBIO_DOM.h"

namespace hq {

class F_CAMBIO_DOM : public FormEntrada<Ui::F_CAMBIO_DOM> {
  public:
    F_CAMBIO_DOM();

  protected:
    void Cargar(rt::Trap& p_Trap) override;
    void Corregir(int p_intIndice) override;
    bool booCorregirSiempre() const override { return true; }

  private:
    void cmdL_Click(int p_intIndice);
    // The new address of block 1 (social) or 2 (fiscal) into Datos.
    void RecuperarDatosNuevos(int p_intBloque);
    std::string strValorSocial(const std::string& p_strSufijo, const std::string& p_strPrefijo);
};

}  // namespace hq
