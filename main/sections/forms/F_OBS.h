#pragma once
// F_OBS: the observations of a model 036 declaration, free text over
// several lines (stored with CR LF line breaks, each counting as two
// characters of the property's length), with no rule and no check: accept
// stores the declaration at once.

#include "PantallaEntrada.h"
#include "ui_F_OBS.h"

namespace hq {

class F_OBS : public FormEntrada<Ui::F_OBS> {
  public:
    F_OBS();

  protected:
    void Cargar(rt::Trap& p_Trap) override;
    bool booTieneValidacion() const override { return false; }

  private:
    // Typing or pasting beyond the length, line breaks counted as stored,
    // keeps only what fits: the characters before the cursor go.
    void Limitar();
    bool m_booLimitando = false;
};

}  // namespace hq
