#pragma once
// What the main window does, apart from its window: the language code, the
// version text of its status bar, the two list windows, and its menus
// "&Abrir_", "Hacer copia de seguridad_", "Recuperar copia de seguridad_",
// "Indice_" and "Atención a consultas_". The window (main/shell/forms)
// calls these with its current language and caption.

#include <string>
#include <string_view>

#include "rt/collection.h"

namespace hq {
class IMdi;
}

namespace hq::AccionesMdi {

// The language as the main window stores it: "E" for "E" (trimmed, any
// case), "C" for anything else.
std::string strIdiomaValido(std::string_view p_strIdioma);
// The status bar's text: message "PAN" 44, a blank and the program's
// version (major.minor, and .revision when above 0); in Basque the version
// first. An error is shown titled "strPanelVersion".
std::string strPanelVersion(std::string_view p_strIdioma);

// The declarant list on the record, after this copy's declarant locks were
// released but those of declarants that have a window open ("Lista
// declarantes").
void ListaDeclarantes(rt::CollectionPtr& p_Declarante, std::string_view p_strIdioma);
// The declaration list of the declarant, with the declaration record
// ("Lista Declaraciones").
void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera,
                        std::string_view p_strIdioma);
// "&Abrir_": a new declarant record with its defaults, handed to the main
// window's ListaDeclarantes.
void AbrirDeclarantes(IMdi& p_Mdi);

// "Hacer copia de seguridad_" and "Recuperar copia de seguridad_": the lock
// database held exclusively (refused with message "PAN" 6 while another
// copy runs), the declarations database closed, the backup manager's save
// or restore with its message ("PAN" 7 and the archive, 9; 8, 10), then the
// lock database shared again, the locks of the windows still open taken
// again and the declarations database reopened, whatever happened before.
// A restore that replaced the database first closes the windows that show
// stored data (Ventanas::CerrarVentanasDatos).
// `p_strTitulo` is the main window's caption, the title of the messages.
void HacerCopia(std::string_view p_strIdioma, std::string_view p_strTitulo);
void RecuperarCopia(std::string_view p_strIdioma, std::string_view p_strTitulo);

// "Indice_": the help page "Normativa" of the language in the program's
// folder "_html". Errors are ignored.
void Ayuda(std::string_view p_strIdioma);
// "Atención a consultas_": the contact dialog with the eight data of
// messages "CON" 1 to 8. Errors are ignored.
void AtencionConsultas(std::string_view p_strIdioma);

}  // namespace hq::AccionesMdi
