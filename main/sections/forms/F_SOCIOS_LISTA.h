#pragma once
// F_SOCIOS_LISTA: the partners of the declaration (annex 1 of model 036).

#include "ListaAnexo.h"
#include "ui_F_SOCIOS_LISTA.h"

namespace hq {

class F_SOCIOS_LISTA : public ListaPersonasDe<Ui::F_SOCIOS_LISTA> {
  public:
    F_SOCIOS_LISTA();
};

}  // namespace hq
