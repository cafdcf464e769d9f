#pragma once
// F_PARTICIPE: one participant of annex 2 of a model 036 declaration - the
// person data of a partner (see F_SOCIO.h) and the nature of the
// participation: whether the participant effectively carries on the
// activity, the income-tax and VAT options shared with the declaration, and
// whether the participant must make instalment payments of income tax in
// the home territory. Only the participant list opens it.
//
// The eight option marks follow the declaration's boxes and are never typed:
// a ticked box shows "X", any other an empty mark. The instalment question
// applies only to a participant of the home province who carries on the
// activity; otherwise it is answered no and disabled. Both rules run on
// every transfer between the screen and a record, so what is shown and what
// is checked and stored always carry them.

#include <string>

#include "PantallaRegistroAnexo.h"
#include "hq/clsAnexos.h"
#include "ui_F_PARTICIPE.h"

namespace hq {

class F_PARTICIPE : public PantallaRegistroAnexoDe<Ui::F_PARTICIPE> {
  public:
    F_PARTICIPE();

  protected:
    clsRegistroAnexo& Registro() override { return objParticipe; }
    void CargarRegistro() override;
    void DespuesDePanMem(rt::CollectionPtr& p_Col) override;
    void AntesDeMemPan(rt::CollectionPtr& p_Col) override;
    bool booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) override;
    bool booGrabarRegistro(rt::CollectionPtr& p_Col) override;

  private:
    // The option marks and the instalment question of the collection's
    // participant, from the declaration of Datos and the participant's own
    // province and answer.
    void MarcarPartidasImplicadas(rt::CollectionPtr& p_Col);

    clsParticipe objParticipe;
};

}  // namespace hq
