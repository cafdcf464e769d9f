#include "gpro/clsGestorProgreso.h"

#include "frmProgreso.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace gpro {

namespace {

// Every step of a member that raises is left out without a message.
template <class F>
void Saltando(F&& paso) {
    rt::Trap pasos("");
    pasos.Quiet(std::forward<F>(paso));
}

}  // namespace

clsGestorProgreso::clsGestorProgreso()
    : ventana_(ui::qt::New<frmProgreso>()), curAnchoTotal_(rt::Currency::FromUnits(4995)) {
    ventana_->strMensajeCancelacion = "¿Está Vd. seguro que desea cancelar el proceso?";
}

clsGestorProgreso::~clsGestorProgreso() {
    Saltando([] { ui::Screen::SetMousePointer(ui::vbDefault); });
    Saltando([&] { ventana_->Unload(); });
}

frmProgreso& clsGestorProgreso::Cargada() {
    ventana_->Load();
    return *ventana_;
}

void clsGestorProgreso::strIdioma(const std::string& p_strIdioma) {
    ventana_->strIdioma = p_strIdioma;
}

void clsGestorProgreso::Mostrar() {
    Saltando([&] { Cargada().Show(ui::vbModeless); });
    Saltando([] { ui::Screen::SetMousePointer(ui::vbHourglass); });
}

void clsGestorProgreso::strProcesoEnCurso(const std::string& p_strProceso) {
    Saltando([&] { Cargada().Ctl(Cargada().ui.lblProceso).SetCaption(p_strProceso); });
    Saltando([&] { Cargada().Repintar(); });
}

void clsGestorProgreso::strIconoAplicacion(const std::string& p_strIcono) {
    Saltando([&] { Cargada().CargarIcono(p_strIcono); });
}

void clsGestorProgreso::curProgreso(rt::Currency p_curProgreso) {
    Saltando([&] { Cargada().MostrarProgreso(p_curProgreso, curAnchoTotal_); });
}

rt::Currency clsGestorProgreso::curProgreso() {
    rt::Currency progreso;
    Saltando([&] { progreso = Cargada().ProgresoMostrado(curAnchoTotal_); });
    return progreso;
}

void clsGestorProgreso::strTituloProceso(const std::string& p_strTituloProceso) {
    Saltando([&] { Cargada().SetCaptionText(p_strTituloProceso); });
    Saltando([&] { Cargada().Repintar(); });
}

void clsGestorProgreso::strProcesoGeneral(const std::string& p_strProcesoGeneral) {
    Saltando([&] { Cargada().Ctl(Cargada().ui.lblProcesoGeneral).SetCaption(p_strProcesoGeneral); });
    Saltando([&] { Cargada().Repintar(); });
}

void clsGestorProgreso::strMensajeCancelacion(const std::string& p_strMensaje) {
    ventana_->strMensajeCancelacion = p_strMensaje;
}

bool clsGestorProgreso::booCancelado() {
    return ventana_->booCancelado;
}

namespace {

// The window as the print module shows it half way through a run.
const ui::FormRegistration registro{
    {"frmProgreso", "QJM03604_GPRO", [] { return ui::qt::New<frmProgreso>(); },
     [](ui::Form& f, const ui::ShotContext& ctx) {
         auto& v = dynamic_cast<frmProgreso&>(f);
         const bool eus = ctx.language == "E";
         v.strIdioma = ctx.language;
         v.Load();
         v.SetCaptionText("Arneliako Kontseilua");
         v.Ctl(v.ui.lblProceso)
             .SetCaption(eus ? "Erregistroen formatua egiaztatzen ..."
                             : "Comprobando el formato de los registros ...");
         v.Ctl(v.ui.lblProcesoGeneral).SetCaption(eus ? "Aitorpen zk.2" : "Declaración nº2");
         v.MostrarProgreso(rt::Currency::FromUnits(45), rt::Currency::FromUnits(4995));
     }}};

}  // namespace

}  // namespace gpro
