#include "F_IRPF.h"

#include "Capturas.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/msgbox.h"
#include "ui/registry.h"

namespace hq {

namespace {

// The income-tax section's index in the section-progress table.
constexpr int16_t kSeccionIRPF = 2;
// "Once stored, the section cannot be changed. Store it?"
constexpr int32_t kPreguntaGrabar = 27;

const ui::FormRegistration kRegistro{{"F_IRPF", "hq_sections_forms", [] { return ui::qt::New<F_IRPF>(); },
                                      &Capturas::PrepararPantallaSeccion}};

}  // namespace

F_IRPF::F_IRPF() : FormSeccion("F_IRPF", "cmd_click") {}

void F_IRPF::CargarSeccion() {
    FormSeccion::CargarSeccion();
    // A section already saved, before the first still to be completed, is
    // shown and can only be closed.
    int16_t indice = kSeccionIRPF;
    std::string descripcion;
    bool propia = true;
    bool irpf = false;
    if (HQ036_MAIN::booDatosGrabados(HQ036_MAIN::ClaveDe(Datos), indice, strIdioma, descripcion, propia, irpf)) {
        Ctl(ui.fra_1).SetEnabled(false);
        Ctl(ui.cmd_0).SetEnabled(false);
    }
}

void F_IRPF::Aceptar() {
    const auto confirmar = [&] {
        const std::string pregunta = HQ036_MAIN::strObtenerMensaje("PAN", kPreguntaGrabar, strIdioma);
        return rt::MsgBox(pregunta, rt::vbYesNo | rt::vbQuestion, CaptionText()) == rt::vbYes;
    };
    if (booAceptarDeclaracion(true, {}, confirmar)) Unload();
}

}  // namespace hq
