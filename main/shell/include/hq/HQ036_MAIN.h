#pragma once
// HQ036_MAIN: the main program's module of start-up and shut-down. The
// program (hq/Montaje.h) runs it so:
//
//     hq::Ventanas::Establecer(...);               // the program's forms
//     if (!hq::HQ036_MAIN::Main(lineaComandos)) return 0;
//     return ui::RunProgram();                     // until the main window unloads

#include <cstdint>
#include <string>
#include <string_view>

namespace hq::HQ036_MAIN {

// ---- Start-up ------------------------------------------------------------------------

// The texts of the start window and of the failure message.
inline constexpr const char* kTituloAplicacion = "Doreduvadav Edovar";
inline constexpr const char* kModelos = "Modelos 036/037";
inline constexpr const char* kEjercicio = "2004";
// The title of the program's own boxes.
inline constexpr const char* kTituloCajas = "Arneliako Kontseilua";

// The program INI file: the executable's name with ".INI" in the program
// folder. Every part of the program that reads or writes it names it so,
// so that there is one such file.
std::string strFicheroIniPrograma();

// Starts the program with its command line: the debug switch, the
// installation (the first-run dialogs), the start window, the two
// databases, the network registration and the lock database, the message,
// screen, object, record-format, validation and SQL-connection managers,
// the code lists, relation tables and activity codes, the design check of
// the declarations database, on the first run of the first workstation the
// previous exercise's data, and the main window, in this order, each step
// only while none failed. A failure shows "No se pudo iniciar correctamente
// la carga de la aplicación '...'." and releases every manager. True when
// the main window was shown (the program then runs its loop), False when the
// program ends.
bool Main(std::string_view p_strLineaComandos);

// The six code lists of the reference database into VarGlobal::colListas;
// the first that fails stops the loading.
bool booCargarListas();
// The five relation tables of "_TAB" into the validators' colTablas; the
// first that fails stops the loading.
bool booCargarTablasRelaciones();
// The activity codes of LISTA_EPIGRAFES into both validators. True in every
// case: a table that cannot be read leaves the validators without them.
bool booCargarEpigrafes();

// ---- Previous exercise ------------------------------------------------------------

// One pass of the import of the previous exercise's persons and declarants:
// the database of the program of the code is found (the user may be asked
// on the second pass when nothing was imported yet, see
// clsObtenerBdAnterior) and the rows of PERSONAS and DECLARANTES whose NIF
// the declarations database of the working folder does not hold yet are
// appended to it, both tables in one transaction. `p_booImportado`, shared
// by both passes, becomes True once the appends were kept. False when they
// failed: nothing of them is kept, one box has said what failed, and the
// import is to be offered again at the next start.
bool RecuperarDatosEjercicioAnterior(std::string_view p_strRutaInstalacionDefecto,
                                     std::string_view p_strCodigoPrograma,
                                     std::string_view p_strTituloAplicacion, bool p_booPrimeraPasada,
                                     bool& p_booImportado);

// ---- Managers and messages ---------------------------------------------------------

// Releases every global manager of VarGlobal, each whatever happens to the
// others, in this order: screens, objects, SQL connections, the reference
// and the declarations database (both closed), code lists, validators 036
// and 037, messages, record formats and, last, the network manager, so that
// this copy's locks and user file go only after its databases are closed.
void LiberarGestores();

// The text of a message of the message table (the message manager's
// strMensaje). An error shows its description titled "Obtener Mensaje" and
// answers "".
std::string strObtenerMensaje(std::string_view p_strObjeto, int32_t p_lngCodigo, std::string_view p_strIdioma);

}  // namespace hq::HQ036_MAIN
