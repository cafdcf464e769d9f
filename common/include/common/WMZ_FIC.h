#pragma once
// WMZ_FIC: general file and path functions ("Funciones generales de
// ficheros"). Paths are Windows paths with "\" as the folder separator.

#include <string>
#include <string_view>

namespace WMZ_FIC {

// The folder part of a path, with its final "\"; "" when it has none.
std::string strExtraerRuta(std::string_view p_strRuta);
// The file-name part of a path: what follows its last "\" (the whole path
// when it has none, "" when it ends with "\").
std::string strExtraerNombreFichero(std::string_view p_strRuta);
// Folder and file name joined by exactly one "\" (an empty folder gives the
// name alone; one leading "\" of the name is dropped).
std::string strComponerRuta(std::string_view p_strRuta, std::string_view p_strFichero);

// ---- Copies -------------------------------------------------------------------------

// Copies the file, replacing a file of the target's name, and answers True.
// A copy that fails shows "Origen: ", "Destino: " and "Error: " lines in a
// box titled "Funciones generales de ficheros:booCopiarFichero" and answers
// False; the target is then left as it was.
bool booCopiarFichero(std::string_view p_strOrigen, std::string_view p_strDestino);

}  // namespace WMZ_FIC
