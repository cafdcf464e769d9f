#pragma once
// F_OTR_IMP: the other taxes of a model 036 declaration: excise duties,
// insurance premiums and the business activities tax. Which of them the
// declarant may answer follows the activity code; the business activities
// tax is closed to the activities of the fourth section (but other
// activities with a description) and answered yes for an activity carried
// on in the territory. Its answers change nothing else while it is open; its
// accept stores the whole declaration at once.

#include "PantallaSeccion.h"
#include "ui_F_OTR_IMP.h"

namespace hq {

class F_OTR_IMP : public FormSeccion<Ui::F_OTR_IMP> {
  public:
    F_OTR_IMP();

  protected:
    void CargarSeccion() override;
    // The business activities tax by the activity, before the values show.
    void AntesDeMostrar() override;
    void Aceptar() override;
};

}  // namespace hq
