#pragma once
// QJM03604 assembled: every service the print module installs before it
// runs, and its run. The program's main() is these calls; the tests of the
// assembled module make them too.
//
//     ui::qt::Application aplicacion(argc, argv);
//     rt::InitAppFromExecutable();
//     qjm::MontarPrograma(consola);
//     const int salida = qjm::EjecutarPrograma(lineaComandos);
//     qjm::DesmontarPrograma();           // before the application object goes

#include <string>

namespace qjm {

// Installs the services of the module's run: its version, the message boxes
// (Qt boxes; in an unattended run, `p_booConsola`, the standard error stream
// with each box's default answer), the printers (the "PDF" printer always,
// beside the printers of the system), the line printer of the record
// engine, the parameter dialog (in an unattended run one that counts as
// cancelled, since nobody could answer it) with the default printer, and the
// window system's events during the run for the progress window.
void MontarPrograma(bool p_booConsola);
// Takes down what MontarPrograma installed; everything that draws goes
// before the application object.
void DesmontarPrograma();
// Runs the module with its whole command line (the path of the print
// parameter file, or empty for the parameter dialog) with its print
// processor and progress window; the exit status of the process.
int EjecutarPrograma(const std::string& p_strLineaComandos);

}  // namespace qjm
