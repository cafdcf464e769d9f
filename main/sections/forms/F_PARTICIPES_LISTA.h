#pragma once
// F_PARTICIPES_LISTA: the participants of the declaration (annex 2 of model 036).

#include "ListaAnexo.h"
#include "ui_F_PARTICIPES_LISTA.h"

namespace hq {

class F_PARTICIPES_LISTA : public ListaPersonasDe<Ui::F_PARTICIPES_LISTA> {
  public:
    F_PARTICIPES_LISTA();
};

}  // namespace hq
