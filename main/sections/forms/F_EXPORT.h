#pragma once
// F_EXPORT: the register of exporters and other economic operators of
// model 036: the join or leave request, the amounts of the previous and the
// current exercise with their totals (computed, never typed), the date the
// limit of article 30 was passed and the bank account. A leave request
// empties and closes the whole section; the date is open only while the
// current total is not zero. A changed field recalculates on a scratch copy
// of the stored declaration: Datos changes only on accept.

#include "PantallaEntrada.h"
#include "ui_F_EXPORT.h"

namespace hq {

class F_EXPORT : public FormEntrada<Ui::F_EXPORT> {
  public:
    F_EXPORT();

  protected:
    void Cargar(rt::Trap& p_Trap) override;
    bool booPanMem() override { return booPanMemEn(Datos); }
    void Refrescar() override;

  private:
    // The screen into the working collection; an empty one first gets the
    // stored declaration. The totals follow.
    bool booPanMemEn(rt::CollectionPtr& p_Col);
    // The totals, the date's state, then the values onto the screen.
    void MemPanDe(rt::CollectionPtr& p_Col);
    // One exercise's total, exact to the fourth decimal.
    void SumarImportes(rt::CollectionPtr& p_Col, bool p_booAnterior);
    // Emptied and closed while the leave request is ticked, else open.
    void HabilitarSegunBaja(const char* p_strPropiedad);
    void Solicitud(int p_intIndice);
    bool booBaja();
};

}  // namespace hq
