#pragma once
// F_OP_INTR: annex 5 of model 036, the intra-community operations: distance
// sales and the option for taxation at destination of each member state,
// the goods of article 68, the general VAT regime option, the acquisitions
// threshold and the request to join or leave the register of
// intra-community operators with its date. The two requests exclude each
// other, and the date is open only while one is ticked.

#include "PantallaEntrada.h"
#include "ui_F_OP_INTR.h"

namespace hq {

class F_OP_INTR : public FormEntrada<Ui::F_OP_INTR> {
  public:
    F_OP_INTR();

  protected:
    void Cargar(rt::Trap& p_Trap) override;
    // The request date: fewer than six characters, or six that are not a
    // number, cannot be a date.
    void Corregir(int p_intIndice) override;

  private:
    void Solicitud(int p_intIndice);
};

}  // namespace hq
