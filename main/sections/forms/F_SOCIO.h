#pragma once
// F_SOCIO: one partner of annex 1 of a model 036 declaration - NIF, name or
// company name, address, telephone, nationality and share in percent. Only
// the partner list opens it (see PantallaRegistroAnexo.h for what it hands
// over and gets back).
//
// A NIF typed for a new partner looks up the stored person: the person data
// come from it, the nationality and the share typed here stay. Accepting
// checks the record and stores the person row and then the partner row, in
// one transaction: a partner the declaration holds already is refused and
// leaves both unchanged.

#include <string>

#include "PantallaRegistroAnexo.h"
#include "hq/clsAnexos.h"
#include "ui_F_SOCIO.h"

namespace hq {

class F_SOCIO : public PantallaRegistroAnexoDe<Ui::F_SOCIO> {
  public:
    F_SOCIO();

  protected:
    clsRegistroAnexo& Registro() override { return objSocio; }
    bool booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) override;
    bool booGrabarRegistro(rt::CollectionPtr& p_Col) override;

  private:
    clsSocio objSocio;
};

}  // namespace hq
