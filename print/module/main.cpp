// QJM03604: the print module program. Started by the main program with the
// path of a print parameter file as its whole command line; prints the
// declarations of the print data file that the parameters name and answers
// through the print error file. Without a command line the parameter dialog
// asks for the parameters.
//
// Settings (environment variables):
//   DPX_CONSOLA   unattended run: message boxes go to the standard error
//                 stream and take their default answer, and a parameter
//                 dialog, which nobody could answer, counts as cancelled.
//   DPX_PDF_DIR   the folder of the PDF printer (see the printer layer).
// Without a display the windows are drawn offscreen and nothing shows.
#include <cstdlib>
#include <memory>
#include <string>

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

namespace {

bool Ajustado(const char* p_strNombre) {
    const char* valor = std::getenv(p_strNombre);
    return valor && *valor;
}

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

int main(int argc, char** argv) {
    const bool consola = Ajustado("DPX_CONSOLA");
    if (!Ajustado("DISPLAY") && !Ajustado("WAYLAND_DISPLAY") && !Ajustado("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::qt::Application aplicacion(argc, argv);
    if (consola) rt::SetMessagePresenter(nullptr);
    rt::InitAppFromExecutable();
    rt::SetAppTitle("QJM03604");
    FuncionesBasicas::EstablecerVersionPrograma({DPX_VERSION_MAJOR, DPX_VERSION_MINOR, DPX_VERSION_REVISION});

    prn::InstallQtPrinting();
    // The record engine prints its line collections where the pages go.
    gfic::EstablecerImpresora(std::make_shared<gimp::ImpresoraLineas>());
    gmi::ServiciosParametros servicios;
    if (consola)
        servicios.crearDialogo = [] { return std::make_unique<DialogoCancelado>(); };
    else
        servicios.crearDialogo = gmi::CrearDialogoParametros;
    servicios.impresoraPredeterminada = prn::DefaultPrinterName;
    gmi::EstablecerServiciosParametros(std::move(servicios));
    // The progress window takes its clicks and repaints where the run lets
    // the window system handle its events.
    qjm::EstablecerAtencionEventos([] { ui::DoEvents(); });

    // The whole command line: the arguments joined by single blanks.
    std::string lineaComandos;
    for (int i = 1; i < argc; ++i) lineaComandos += (i > 1 ? " " : "") + std::string(argv[i]);

    qjm::clsMain::Fabricas fabricas;
    fabricas.procesadorImpresion = [] { return std::make_shared<qjm::ProcesadorImpresionGIMP>(); };
    const int salida = qjm::Principal::Main(lineaComandos, std::move(fabricas),
                                            [] { return std::make_unique<qjm::GestorProgresoGPRO>(); });

    // Everything that draws goes before the application object.
    qjm::EstablecerAtencionEventos(nullptr);
    gfic::EstablecerImpresora(nullptr);
    prn::InstallPrinterSystem(nullptr);
    return salida;
}
