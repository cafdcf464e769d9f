/*
 * Asks the user where the previous version's database is. The caller sets strAplicacion and strBDE
 * before loading, since Form_Load builds its texts from them, and afterwards reads booAceptado.
 * Examinar only fills the text box; Aceptar checks that text and, if it passes, stores it in
 * strBDE and closes.
 */
#include "F_BUSCAR_BD.h"

#include "hq/clsObtenerBdAnterior.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/control.h"
#include "ui/registry.h"

namespace hq::forms {

F_BUSCAR_BD::F_BUSCAR_BD() : FormOf("F_BUSCAR_BD") {
    Declared().Field("strAplicacion", strAplicacion);
    Declared().Field("strBDE", strBDE);
    Declared().Field("booAceptado", booAceptado);
    On("cmdExaminar").Click([this] { rt::Trapped("Buscar Base de Datos", [&] { Examinar(); }); });
    On("cmdAceptar").Click([this] { rt::Trapped("Buscar Base de Datos", [&] { Aceptar(); }); });
    On("cmdCancelar").Click([this] {
        booAceptado = false;
        Unload();
    });
}

void F_BUSCAR_BD::Form_Load() {
    rt::Trapped("Form Load", [&] {
        // Closing the window without either button therefore counts as not accepted.
        booAceptado = false;
        SetCaptionText(strAplicacion.ToStr() + " - Recuperación de datos de la versión anterior.");
        Ctl(ui.lblTexto).SetCaption("Indique la ubicación del archivo " + rt::FileNameOf(strBDE.ToStr()) +
                                    " si desea importar los datos que tenía grabados en la versión anterior.");
        Ctl(ui.txtRuta).SetText(strBDE.ToStr());
    });
}

void F_BUSCAR_BD::Examinar() {
    booAceptado = false;
    auto dialogo = Control("dlgAbrir");
    // Makes a cancelled dialog raise an error, caught below so the typed path stays; other errors
    // reach the click handler's trap.
    dialogo->Let("CancelError", true);
    dialogo->Let("FileName", Ctl(ui.txtRuta).Text());
    dialogo->Let("Filter", std::string("Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb"));
    // Filters count from 1, so 2 preselects *.mdb.
    dialogo->Let("FilterIndex", int16_t(2));
    try {
        dialogo->Call("ShowOpen");
    } catch (const rt::RuntimeError& e) {
        if (e.number() == ui::err::CancelError) return;
        throw;
    }
    Ctl(ui.txtRuta).SetText(dialogo->Get("FileName").ToStr());
}

void F_BUSCAR_BD::Aceptar() {
    booAceptado = false;
    const std::string fichero = rt::Trim(Ctl(ui.txtRuta).Text());
    // A refused file leaves strBDE untouched, so the next attempt is checked against the same
    // original path.
    if (ComprobarFicheroAnterior(fichero, strBDE.ToStr(), CaptionText()) != ResultadoFicheroAnterior::Aceptado) {
        Ctl(ui.txtRuta).SetFocus();
        return;
    }
    strBDE = fichero;
    booAceptado = true;
    Unload();
}

namespace {

ui::FormRegistration registro{{"F_BUSCAR_BD", "hq_shell_forms", [] { return ui::qt::New<F_BUSCAR_BD>(); },
                               [](ui::Form& f, const ui::ShotContext&) {
                                   // With these sample values the label asks for HQ036_BDE.MDB.
                                   f.Let("strAplicacion", std::string("Modelo 037"));
                                   f.Let("strBDE", std::string("C:\\DPX\\MOD_037\\2003\\HQ036_BDE.MDB"));
                               }}};

}  // namespace

}  // namespace hq::forms
