#pragma once
// What the save dialog F_GUARDAR and the open dialog F_ELEGIR do apart from
// their controls: their texts in both languages, the chosen path they
// answer, and the lines of the open dialog's pattern list.

#include <string>
#include <string_view>
#include <vector>

namespace gescs::dialogos {

// The texts of a language ("C" Spanish, "E" Basque).
struct Textos {
    std::string captionGuardar;
    std::string captionElegir;
    std::string aceptar;
    std::string cancelar;
    // The open dialog's warning before the current data are replaced.
    std::string aviso;
};
Textos TextosDe(std::string_view p_strIdioma);

// F_GUARDAR's chosen path: the folder with a separator unless it ends in
// one, and the name without anything from its first "." on, with ".DPX"
// ("copia.vieja.bak" gives "copia.DPX", ".old" gives ".DPX"); an empty name
// stays empty. A failure shows its description in a box titled "Nombre
// fichero" and answers what was built.
std::string strNombreFicheroGuardar(std::string_view p_strCarpeta, std::string_view p_strNombre);
// F_ELEGIR's chosen path: the trimmed folder, with a separator unless it
// ends in one, joined with the trimmed name, trimmed again.
std::string strNombreFicheroElegir(std::string_view p_strCarpeta, std::string_view p_strNombre);

// One entry of F_ELEGIR's pattern list.
struct Extension {
    std::string ext;  // "*.DPX"
    std::string cas;
    std::string eus;
};
// The pattern list as the dialog offers it: the caller's patterns, then
// "*.*" for every file.
std::vector<Extension> ConTodos(std::vector<Extension> p_Extensiones);
// The line of the drop-down list: the description in the language (Basque
// for "E", else Spanish), a blank and the pattern in brackets.
std::string strLinea(const Extension& p_Extension, std::string_view p_strIdioma);

}  // namespace gescs::dialogos
