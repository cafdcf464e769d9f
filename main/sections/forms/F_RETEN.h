#pragma once
// F_RETEN: the withholdings and payments on account of a model 036
// declaration: six questions and the relation tables after every answer. Its
// accept stores the whole declaration at once, whatever the answers.

#include "PantallaSeccion.h"
#include "ui_F_RETEN.h"

namespace hq {

class F_RETEN : public FormSeccion<Ui::F_RETEN> {
  public:
    F_RETEN();

  protected:
    void Aceptar() override;
};

}  // namespace hq
