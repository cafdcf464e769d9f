#pragma once
// F_IVA2: the second page of the VAT section of a model 036 declaration: in
// which regimes the declarant is included. After the activity code the
// relation tables have the last word for the person group; other declarants
// are in none of the retail, agriculture and simplified regimes. Its accept
// checks the VAT section and stores the whole declaration, the first page's
// boxes with it; "Anterior" shows the first page again over the same
// instances.

#include "PantallaSeccion.h"
#include "ui_F_IVA2.h"

namespace hq {

class F_IVA2 : public FormSeccion<Ui::F_IVA2> {
  public:
    F_IVA2();

  protected:
    void Reglas() override;
    void Aceptar() override;
    // cmd(2): the previous page.
    void Boton(int p_intIndice) override;
};

}  // namespace hq
