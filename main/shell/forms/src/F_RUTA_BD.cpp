/*
 * Asks for a folder and hands it back in strRuta, with booAceptado telling whether it counts.
 * Examinar merely fills the text box from the modal picker; the check is made in Aceptar. Callers
 * read both members after the window closes.
 */
#include "F_RUTA_BD.h"

#include "F_SELECDIRECT.h"
#include "Imagenes.h"
#include "hq/ClsConfInstalacion.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq::forms {

F_RUTA_BD::F_RUTA_BD() : FormOf("F_RUTA_BD") {
    Declared().Field("booAceptado", booAceptado);
    Declared().Field("strRuta", strRuta);
    On("cmdExaminar").Click([this] { rt::Trapped("Buscar Base de Datos", [&] { Examinar(); }); });
    On("cmdAceptar").Click([this] { rt::Trapped("Buscar Base de Datos", [&] { Aceptar(); }); });
    On("cmdCancelar").Click([this] {
        booAceptado = false;
        Unload();
    });
}

void F_RUTA_BD::Form_Load() {
    MostrarImagen(Ctl(ui.picRed), "RED.svg");
}

void F_RUTA_BD::Examinar() {
    booAceptado = false;
    auto carpeta = ui::qt::New<F_SELECDIRECT>();
    carpeta->Show(ui::vbModal);
    if (carpeta->booAceptado.ToBool()) Ctl(ui.txtRuta).SetText(rt::Trim(carpeta->strPath.ToStr()));
}

void F_RUTA_BD::Aceptar() {
    booAceptado = false;
    std::string ruta;
    // A folder that is not accepted keeps the window open with the focus in the box, and strRuta
    // unchanged. booAceptado turns true just after this check.
    if (ComprobarCarpetaRed(Ctl(ui.txtRuta).Text(), ruta) != ResultadoCarpetaRed::Aceptada) {
        Ctl(ui.txtRuta).SetFocus();
        return;
    }
    booAceptado = true;
    strRuta = ruta;
    Unload();
}

namespace {

ui::FormRegistration registro{{"F_RUTA_BD", "hq_shell_forms", [] { return ui::qt::New<F_RUTA_BD>(); }, {}}};

}  // namespace

}  // namespace hq::forms
