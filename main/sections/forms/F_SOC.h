#pragma once
// F_SOC: the corporate-tax section of a model 036 declaration: four
// questions, the relation tables after every answer, and the permanent
// establishments' regime open to a non-resident entity only. Its accept
// checks the corporate-tax situation and stores the whole declaration.

#include "PantallaSeccion.h"
#include "ui_F_SOC.h"

namespace hq {

class F_SOC : public FormSeccion<Ui::F_SOC> {
  public:
    F_SOC();

  protected:
    void Reglas() override;
    void Aceptar() override;
};

}  // namespace hq
