/*
 * Passes each setting on to one frmProgreso, which draws the bar and holds the cancel flag.
 * Members that touch the window's controls reach it through Cargada(), which loads it first, and
 * do so inside rt::Quietly, which keeps an error from reaching the caller. The language, the
 * question and the cancel flag are plain fields of the form, used without loading it. The last
 * part registers the form with a sample state.
 */
#include "gpro/clsGestorProgreso.h"

#include "frmProgreso.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace gpro {

clsGestorProgreso::clsGestorProgreso()
    : ventana_(ui::qt::New<frmProgreso>()), curAnchoTotal_(rt::Currency::FromUnits(4995)) {
    ventana_->strMensajeCancelacion = "¿Está Vd. seguro que desea cancelar el proceso?";
}

clsGestorProgreso::~clsGestorProgreso() {
    rt::Quietly([] { ui::Screen::SetMousePointer(ui::vbDefault); });
    // Guarded apart from the pointer, so that a failure there does not leave the window loaded.
    rt::Quietly([&] { ventana_->Unload(); });
}

frmProgreso& clsGestorProgreso::Cargada() {
    // Runs at nearly every call, so it counts on Load() leaving an already loaded window as it is.
    ventana_->Load();
    return *ventana_;
}

void clsGestorProgreso::strIdioma(const std::string& p_strIdioma) {
    ventana_->strIdioma = p_strIdioma;
}

void clsGestorProgreso::Mostrar() {
    rt::Quietly([&] { Cargada().Show(ui::vbModeless); });
    rt::Quietly([] { ui::Screen::SetMousePointer(ui::vbHourglass); });
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strProceso) {
    rt::Quietly([&] { Cargada().Ctl(Cargada().ui.lblProceso).SetCaption(p_strProceso); });
    // The caller's process keeps this thread busy, so the repaint is asked for here instead of
    // waiting for the caller to handle events.
    rt::Quietly([&] { Cargada().Repintar(); });
}

void clsGestorProgreso::strIconoAplicacion(const std::string& p_strIcono) {
    rt::Quietly([&] { Cargada().CargarIcono(p_strIcono); });
}

void clsGestorProgreso::curProgreso(rt::Currency p_curProgreso) {
    rt::Quietly([&] { Cargada().MostrarProgreso(p_curProgreso, curAnchoTotal_); });
}

rt::Currency clsGestorProgreso::curProgreso() {
    rt::Currency progreso;
    // When the reading fails, progreso keeps its initial value and that is the answer.
    rt::Quietly([&] { progreso = Cargada().ProgresoMostrado(curAnchoTotal_); });
    return progreso;
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTituloProceso) {
    rt::Quietly([&] { Cargada().SetCaptionText(p_strTituloProceso); });
    rt::Quietly([&] { Cargada().Repintar(); });
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strProcesoGeneral) {
    rt::Quietly([&] { Cargada().Ctl(Cargada().ui.lblProcesoGeneral).SetCaption(p_strProcesoGeneral); });
    rt::Quietly([&] { Cargada().Repintar(); });
}

void clsGestorProgreso::strMensajeCancelacion(const std::string& p_strMensaje) {
    ventana_->strMensajeCancelacion = p_strMensaje;
}

bool clsGestorProgreso::booCancelado() {
    // Read without Cargada(), so a caller that polls after the user closed the window does not
    // load it again.
    return ventana_->booCancelado;
}

namespace {

// The window as the print module shows it half way through a run.
const ui::FormRegistration registro{
    {"frmProgreso", "QJM03604_GPRO", [] { return ui::qt::New<frmProgreso>(); },
     [](ui::Form& f, const ui::ShotContext& ctx) {
         auto& v = dynamic_cast<frmProgreso&>(f);
         const bool eus = ctx.language == "E";
         // Has to come before Load(), which takes the cancel button's caption from it.
         v.strIdioma = ctx.language;
         v.Load();
         v.SetCaptionText("Arneliako Kontseilua");
         v.Ctl(v.ui.lblProceso)
             .SetCaption(eus ? "Erregistroen formatua egiaztatzen ..."
                             : "Comprobando el formato de los registros ...");
         v.Ctl(v.ui.lblProcesoGeneral).SetCaption(eus ? "Aitorpen zk.2" : "Declaración nº2");
         // 45% of 4995 twips fills 2247.75 of them; the full width is the same as the
         // constructor's.
         v.MostrarProgreso(rt::Currency::FromUnits(45), rt::Currency::FromUnits(4995));
     }}};

}  // namespace

}  // namespace gpro
