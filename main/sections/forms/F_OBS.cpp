#include "F_OBS.h"

#include "Capturas.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{
    {"F_OBS", "hq_sections_forms", [] { return ui::qt::New<F_OBS>(); }, &Capturas::PrepararPantallaSeccion}};

}  // namespace

void F_OBS::Cargar(rt::Trap& p_Trap) {
    p_Trap.Step([&] { PonerTitulos(); });
    p_Trap.Step([&] { PrepararControles(); });
    p_Trap.Step([&] { Cabecera(); });
    p_Trap.Step([&] { MemPan(); });
}

}  // namespace hq
