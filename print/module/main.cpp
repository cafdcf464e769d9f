// QJM03604: the print module program. Started by the main program with the
// path of a print parameter file as its whole command line; prints the
// declarations of the print data file that the parameters name and answers
// through the print error file. Without a command line the parameter dialog
// asks for the parameters. What it installs and how it runs is Montaje.h.
//
// Settings (environment variables):
//   DPX_CONSOLA   unattended run: message boxes go to the standard error
//                 stream and take their default answer, and a parameter
//                 dialog, which nobody could answer, counts as cancelled.
//   DPX_PDF_DIR   the folder of the PDF printer (see the printer layer).
// Without a display the windows are drawn offscreen and nothing shows.
#include <cstdlib>
#include <string>

#include "Montaje.h"
#include "rt/app.h"
#include "ui/qt/application.h"

namespace {

bool Ajustado(const char* p_strNombre) {
    const char* valor = std::getenv(p_strNombre);
    return valor && *valor;
}

}  // namespace

int main(int argc, char** argv) {
    const bool consola = Ajustado("DPX_CONSOLA");
    if (!Ajustado("DISPLAY") && !Ajustado("WAYLAND_DISPLAY") && !Ajustado("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ui::qt::Application aplicacion(argc, argv);
    rt::InitAppFromExecutable();
    rt::SetAppTitle("QJM03604");
    qjm::MontarPrograma(consola);

    // The whole command line: the arguments joined by single blanks.
    std::string lineaComandos;
    for (int i = 1; i < argc; ++i) lineaComandos += (i > 1 ? " " : "") + std::string(argv[i]);
    const int salida = qjm::EjecutarPrograma(lineaComandos);
    qjm::DesmontarPrograma();
    return salida;
}
