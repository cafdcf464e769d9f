#pragma once
// HQ03604 assembled: every service the main program installs before it
// starts, and its run. The program's main() is these calls; the tests of the
// assembled program make them too, so that what they check is what the
// program has and not something a test installed for itself.
//
//     ui::qt::Application app(argc, argv);
//     rt::InitAppFromExecutable();
//     hq::MontarPrograma();
//     const int salida = hq::EjecutarPrograma(lineaComandos);
//     hq::DesmontarPrograma();             // before the application object goes
//     return salida;

#include <string>

namespace hq {

// Installs the services of the program's run: its version, the Qt message
// boxes, the windows of the shell (installation dialogs, search, contact
// dialog, main window, the list windows by their registered names, the
// hourglass), the debug window, the windows of a print request (the print
// options dialog and the error viewer) and the printers (the "PDF" printer
// always, beside the printers of the system). The lists, summaries and
// data-entry screens are loaded with this library.
void MontarPrograma();
// Takes down what MontarPrograma installed.
void DesmontarPrograma();
// Starts the program with its whole command line (HQ036_MAIN::Main) and runs
// the main window's loop until the window unloads, however it was closed;
// the exit status of the process (0). With the setting DPX_MARCA_LISTO (the
// path of a file) the program writes there the time of the monotonic clock
// in nanoseconds as soon as its main window shows, and ends at once as if
// the window had been closed, without the information window.
int EjecutarPrograma(const std::string& p_strLineaComandos);

}  // namespace hq
