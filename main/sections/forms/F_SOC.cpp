/*
 * Opens or closes the corporate-tax questions by the relation tables and the declarant's
 * residence, and unloads once the declaration is accepted.
 */
#include "F_SOC.h"

#include "Capturas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_SOC", "hq_sections_forms", [] { return ui::qt::New<F_SOC>(); },
                                      &Capturas::PrepararPantallaSeccion}};

}  // namespace

F_SOC::F_SOC() : FormSeccion("F_SOC", "cmd_click") {}

void F_SOC::Reglas() {
    // The tables run first, so the residence test below has the last word on SOC_RG_EP.
    ServiciosVentanas::HabilitarSegunTabla(*this, Datos);
    // Disabling keeps the answer held in Datos.
    if (ServiciosVentanas::Validador036().booDeclaranteNoResidente(Datos))
        Habilitar("SOC_RG_EP");
    else
        DesHabilitar("SOC_RG_EP");
}

void F_SOC::Aceptar() {
    if (booAceptarDeclaracion(true)) Unload();
}

}  // namespace hq
