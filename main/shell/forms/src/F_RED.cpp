/*
 * Copies the state of optRed into booRed when cmdContinuar is clicked, then closes; closed another
 * way, booRed keeps its earlier value, false by default.
 */
#include "F_RED.h"

#include "Imagenes.h"
#include "ui/registry.h"

namespace hq::forms {

F_RED::F_RED() : FormOf("F_RED") {
    Declared().Field("booRed", booRed);
    On("cmdContinuar").Click([this] {
        booRed = Ctl(ui.optRed).Value();
        Unload();
    });
}

void F_RED::Form_Load() {
    MostrarImagen(Ctl(ui.picRed), "RED.svg");
}

namespace {

ui::FormRegistration registro{{"F_RED", "hq_shell_forms", [] { return ui::qt::New<F_RED>(); }, {}}};

}  // namespace

}  // namespace hq::forms
