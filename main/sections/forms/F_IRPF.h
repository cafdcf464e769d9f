#pragma once
// F_IRPF: the income-tax section of a model 036 declaration: the options,
// revocations and exclusions of the two estimation methods and the four
// questions of the net income, whose mutual exclusions are those of the
// relation tables. Its accept checks the section, asks once more before it
// stores (the section cannot be changed afterwards) and stores the whole
// declaration; once the section is saved and a later one is still to be
// completed, the screen shows it without letting it be changed.

#include "PantallaSeccion.h"
#include "ui_F_IRPF.h"

namespace hq {

class F_IRPF : public FormSeccion<Ui::F_IRPF> {
  public:
    F_IRPF();

  protected:
    void CargarSeccion() override;
    void Aceptar() override;
};

}  // namespace hq
