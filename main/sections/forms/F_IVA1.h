#pragma once
// F_IVA1: the first page of the VAT section of a model 036 declaration: the
// options, renunciations, revocations and exclusions of the special regimes,
// the recycled materials, the large-company and obligation questions, the
// exporters register, the special pro-rata, the provisional deduction
// percentage and the estimated start date. Its rules follow the declarant's
// kind, the causes, the relation tables and, last, the activity code. The
// page stores nothing: its button hands the values on to the second page.

#include "PantallaSeccion.h"
#include "ui_F_IVA1.h"

namespace hq {

class F_IVA1 : public FormSeccion<Ui::F_IVA1> {
  public:
    F_IVA1();

  protected:
    void CargarSeccion() override;
    void Reglas() override;
    void Aceptar() override;

  private:
    // The start date, when the field was changed: a text of fewer than six
    // characters, or of six that are not all digits, is emptied.
    void ComprobarFechaInicio();
};

// Whether the declarant is a natural person, a community of goods or a civil
// society: the relation tables and several regime boxes apply to them only.
bool booGrupoPersonas(const rt::CollectionPtr& p_Datos);

}  // namespace hq
