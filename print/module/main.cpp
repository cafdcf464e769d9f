// QJM03604: the print module program. Started by the main program with the
// path of a print parameter file as its whole command line; prints the
// declarations of the print data file that the parameters name and answers
// through the print error file.
//
// Settings (environment variables):
//   DPX_CONSOLA             unattended run: message boxes go to the standard
//                           error stream and take their default answer. This
//                           build has no windowed boxes yet, so every run
//                           writes them there.
//   DPX_IMPRESION_REGISTRO  until the print processor library is in place:
//                           the path of a draw log into which a recording
//                           print processor writes every printing call.
//                           Without it the run has no print processor and
//                           its start-up fails at the print definitions.
#include <cstdlib>
#include <memory>
#include <string>

#include "common/FuncionesBasicas.h"
#include "common/WMZ_FIC.h"
#include "gmi/clsGestorParametros.h"
#include "qjm/Principal.h"
#include "qjm/Registro.h"
#include "rt/app.h"
#include "rt/msgbox.h"

namespace {

std::string Ajuste(const char* p_strNombre) {
    const char* valor = std::getenv(p_strNombre);
    return valor ? std::string(valor) : std::string();
}

// The parameter dialog of a command line without a parameter file. Until the
// dialog is in place it answers as a cancelled dialog: nothing is read,
// copied, deleted or written.
class DialogoCancelado : public gmi::IDialogoParametros {
  public:
    rt::CollectionPtr& colPlantillaForm() override { return plantilla_; }
    bool booCrearControles() override { return true; }
    void MostrarModal() override {}
    bool booAceptar() const override { return false; }
    std::string strFicheroINI() const override { return WMZ_FIC::strComponerRuta(rt::App().path, "~FicPar.ini"); }

  private:
    rt::CollectionPtr plantilla_ = rt::Collection::New();
};

}  // namespace

int main(int argc, char** argv) {
    rt::InitAppFromExecutable();
    rt::SetAppTitle("QJM03604");
    FuncionesBasicas::EstablecerVersionPrograma({DPX_VERSION_MAJOR, DPX_VERSION_MINOR, DPX_VERSION_REVISION});
    rt::SetMessagePresenter(nullptr);

    gmi::ServiciosParametros servicios;
    servicios.crearDialogo = [] { return std::make_unique<DialogoCancelado>(); };
    gmi::EstablecerServiciosParametros(std::move(servicios));

    // The whole command line: the arguments joined by single blanks.
    std::string lineaComandos;
    for (int i = 1; i < argc; ++i) lineaComandos += (i > 1 ? " " : "") + std::string(argv[i]);

    qjm::clsMain::Fabricas fabricas;
    if (const std::string registro = Ajuste("DPX_IMPRESION_REGISTRO"); !registro.empty())
        fabricas.procesadorImpresion = [registro] {
            return std::make_shared<qjm::clsProcesadorImpresionRegistro>(registro);
        };
    return qjm::Principal::Main(lineaComandos, std::move(fabricas),
                                [] { return std::make_unique<qjm::clsGestorProgresoRegistro>(); });
}
