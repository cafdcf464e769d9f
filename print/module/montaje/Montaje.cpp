#include "Montaje.h"

#include <memory>

#include "Adaptadores.h"
#include "common/FuncionesBasicas.h"
#include "common/WMZ_FIC.h"
#include "gfic/Impresora.h"
#include "gimp/ImpresoraLineas.h"
#include "gmi/DialogoParametros.h"
#include "gmi/clsGestorParametros.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "qjm/Principal.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "ui/app.h"
#include "ui/qt/application.h"

namespace qjm {

namespace {

// The parameter dialog of an unattended run: cancelled, so nothing is read,
// copied, deleted or written.
class DialogoCancelado : public gmi::IDialogoParametros {
  public:
    rt::CollectionPtr& colPlantillaForm() override { return plantilla_; }
    bool booCrearControles() override { return true; }
    void MostrarModal() override {}
    bool booAceptar() const override { return false; }
    std::string strFicheroINI() const override {
        return WMZ_FIC::strComponerRuta(rt::App().path, "~FicPar.ini");
    }

  private:
    rt::CollectionPtr plantilla_ = rt::Collection::New();
};

}  // namespace

void MontarPrograma(bool p_booConsola) {
    FuncionesBasicas::EstablecerVersionPrograma({DPX_VERSION_MAJOR, DPX_VERSION_MINOR, DPX_VERSION_REVISION});
    if (p_booConsola)
        rt::SetMessagePresenter(nullptr);
    else
        rt::SetMessagePresenter(std::make_shared<ui::qt::MessageBoxPresenter>());
    prn::InstallQtPrinting();
    // The record engine prints its line collections where the pages go.
    gfic::EstablecerImpresora(std::make_shared<gimp::ImpresoraLineas>());
    gmi::ServiciosParametros servicios;
    if (p_booConsola)
        servicios.crearDialogo = [] { return std::make_unique<DialogoCancelado>(); };
    else
        servicios.crearDialogo = gmi::CrearDialogoParametros;
    servicios.impresoraPredeterminada = prn::DefaultPrinterName;
    gmi::EstablecerServiciosParametros(std::move(servicios));
    // The progress window takes its clicks and repaints where the run lets
    // the window system handle its events.
    EstablecerAtencionEventos([] { ui::DoEvents(); });
}

void DesmontarPrograma() {
    EstablecerAtencionEventos(nullptr);
    gmi::EstablecerServiciosParametros({});
    gfic::EstablecerImpresora(nullptr);
    prn::InstallPrinterSystem(nullptr);
}

int EjecutarPrograma(const std::string& p_strLineaComandos) {
    clsMain::Fabricas fabricas;
    fabricas.procesadorImpresion = [] { return std::make_shared<ProcesadorImpresionGIMP>(); };
    return Principal::Main(p_strLineaComandos, std::move(fabricas),
                           [] { return std::make_unique<GestorProgresoGPRO>(); });
}

}  // namespace qjm
