// HQ03604: the main program. The word "DEBUG" anywhere in its command line
// turns debug mode on; nothing else of the command line is read. The
// program starts (installation on the first run, databases, managers, the
// previous exercise's data) and runs its main window until it is closed.
//
// Setting (environment variable):
//   DPX_MARCA_LISTO  the path of a file into which the program writes, as
//                    soon as its main window shows, the time of the
//                    system's monotonic clock in nanoseconds, and then ends
//                    as if the window had been closed, without the
//                    information window; for measuring how long the
//                    start-up takes.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/FuncionesBasicas.h"
#include "hq/FormulariosImpresion.h"
#include "hq/FormulariosShell.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Mdi.h"
#include "hq/forms/Programa.h"
#include "rt/app.h"
#include "ui/form.h"
#include "ui/qt/application.h"

int main(int argc, char** argv) {
    ui::qt::Application app(argc, argv);
    rt::InitAppFromExecutable();
    rt::SetAppTitle("HQ03604");
    FuncionesBasicas::EstablecerVersionPrograma({DPX_VERSION_MAJOR, DPX_VERSION_MINOR, DPX_VERSION_REVISION});
    hq::forms::InstalarVentanas();
    hq::InstalarVentanaDepuracion();
    hq::InstalarVentanasImpresion();

    // The whole command line: the arguments joined by single blanks.
    std::string lineaComandos;
    for (int i = 1; i < argc; ++i) lineaComandos += (i > 1 ? " " : "") + std::string(argv[i]);
    if (!hq::HQ036_MAIN::Main(lineaComandos)) return 0;

    // The information window would show from the event loop.
    if (const char* listo = std::getenv("DPX_MARCA_LISTO")) {
        const auto ahora = std::chrono::steady_clock::now().time_since_epoch();
        std::ofstream(listo) << std::chrono::duration_cast<std::chrono::nanoseconds>(ahora).count() << "\n";
        if (auto* mdi = dynamic_cast<ui::Form*>(hq::Mdi())) mdi->Unload();
        return 0;
    }
    return app.exec();
}
