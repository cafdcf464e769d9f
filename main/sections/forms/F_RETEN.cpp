/*
 * Registers the withholdings section and leaves its loading to FormSeccion; the window unloads
 * only when booAceptarDeclaracion reports success.
 */
#include "F_RETEN.h"

#include "Capturas.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_RETEN", "hq_sections_forms", [] { return ui::qt::New<F_RETEN>(); },
                                      &Capturas::PrepararPantallaSeccion}};

}  // namespace

F_RETEN::F_RETEN() : FormSeccion("F_RETEN", "cmd_Click") {}

void F_RETEN::Aceptar() {
    if (booAceptarDeclaracion(false)) Unload();
}

}  // namespace hq
