#pragma once
// F_OTR_DAT_CEN: the other census data of model 036, one panel by the kind
// of declarant: the address of a natural person's activity (A); an
// entity's social address, legal form and closing date of its financial
// year, typed as day and month (B); a non-resident's foreign address,
// nationality, legal form and permanent-establishment answers (C). Enter
// moves to the next field; the address fields are checked when they are
// left, and at once when a key goes down with Ctrl or Alt held.

#include <string>

#include "PantallaEntrada.h"
#include "ui_F_OTR_DAT_CEN.h"

namespace hq {

class F_OTR_DAT_CEN : public FormEntrada<Ui::F_OTR_DAT_CEN> {
  public:
    F_OTR_DAT_CEN();

  protected:
    void Cargar(rt::Trap& p_Trap) override;
    void Corregir(int p_intIndice) override;
    bool booCorregirSiempre() const override { return true; }
    void Refrescar() override;
    std::string strExtraValidacion() override { return strTipoPersona; }
    void EnfocarError(const std::string& p_strPropiedad) override;
    void Form_KeyDown(int& p_intKeyCode, int p_intShift) override;

  private:
    // The panel of the declarant's kind alone, at the top, the buttons
    // under it.
    void MostrarPanelPersonaABC();
    // The legal-form text of the entity type chosen in a NIF request.
    std::string strFormaJuridica();
    // MemPan, then the closing date split into day and month.
    void MostrarValores();
    // The day or month box left: the date they make into the bound field.
    void Text_LostFocus(int p_intIndice);
    void cmdL_Click(int p_intIndice);
    void chk_Click();

    std::string strTipoPersona;
};

}  // namespace hq
