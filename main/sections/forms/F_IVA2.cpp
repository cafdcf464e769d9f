/*
 * Applies the rules for the second page of regime boxes, stores the declaration on accept and can
 * bring back the page F_IVA1. Reglas runs the activity code for every declarant, then splits on
 * booGrupoPersonas, a test shared with that first page.
 */
#include "F_IVA2.h"

#include "Capturas.h"
#include "F_IVA1.h"
#include "FormularioDatos.h"
#include "ServiciosVentanas.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_IVA2", "hq_sections_forms", [] { return ui::qt::New<F_IVA2>(); },
                                      &Capturas::PrepararPantallaSeccion}};

constexpr int kAnterior = 2;

}  // namespace

F_IVA2::F_IVA2() : FormSeccion("F_IVA2", "cmd_click") {}

void F_IVA2::Reglas() {
    const bool grupo = booGrupoPersonas(Datos);
    ServiciosVentanas::HabilitarSegunEpigrafe(*this, Datos);
    if (grupo) {
        ServiciosVentanas::HabilitarSegunTabla(*this, Datos);
        return;
    }
    for (const char* casilla : {"IVA_REQ", "IVA_AGP", "IVA_RS"}) {
        // The answer is set to N before the box is closed, so a closed box cannot keep an earlier
        // yes.
        Asignar(casilla, "N");
        DesHabilitar(casilla);
    }
}

void F_IVA2::Aceptar() {
    if (booAceptarDeclaracion(true)) Unload();
}

void F_IVA2::Boton(int p_intIndice) {
    if (p_intIndice != kAnterior) return;
    // The first page over the same instances; what its rules changed shows
    // here when it is left with its button.
    ui::FormRef pagina1 = ui::CreateForm("F_IVA1");
    // The screen is repainted from Datos only when Mostrar returns true.
    if (FormularioDatos::Mostrar(*pagina1, {{"DECLARANTE", Declarante()}, {"DECLARACION", Declaracion()}},
                                 strIdioma))
        MemPan();
}

}  // namespace hq
