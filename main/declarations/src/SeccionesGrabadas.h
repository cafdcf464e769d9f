#pragma once
// The section marks the running copy keeps per declaration (see
// HQ036_MAIN_secciones.h), as the declaration class reaches them.

#include "hq/HQ036_MAIN_secciones.h"

namespace hq::HQ036_MAIN::detail_secciones {

// Forgets the marks of a declaration that no longer exists, so that a new
// declaration under its name starts with none.
void Olvidar(const ClaveDeclaracion& p_Clave);

}  // namespace hq::HQ036_MAIN::detail_secciones
