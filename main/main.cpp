// HQ03604: the main program. The word "DEBUG" anywhere in its command line
// turns debug mode on; nothing else of the command line is read. The
// program starts (installation on the first run, databases, managers, the
// previous exercise's data) and runs its main window until it is closed;
// what it installs and how it runs is hq/Montaje.h.
//
// Setting (environment variable):
//   DPX_MARCA_LISTO  the path of a file into which the program writes, as
//                    soon as its main window shows, the time of the
//                    system's monotonic clock in nanoseconds, and then ends
//                    as if the window had been closed, without the
//                    information window; for measuring how long the
//                    start-up takes.
#include <string>

#include "hq/Montaje.h"
#include "rt/app.h"
#include "ui/qt/application.h"

int main(int argc, char** argv) {
    ui::qt::Application app(argc, argv);
    rt::InitAppFromExecutable();
    rt::SetAppTitle("HQ03604");
    hq::MontarPrograma();

    // The whole command line: the arguments joined by single blanks.
    std::string lineaComandos;
    for (int i = 1; i < argc; ++i) lineaComandos += (i > 1 ? " " : "") + std::string(argv[i]);
    const int salida = hq::EjecutarPrograma(lineaComandos);
    hq::DesmontarPrograma();
    return salida;
}
