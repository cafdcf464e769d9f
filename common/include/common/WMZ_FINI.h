#pragma once
// WMZ_FINI: INI files, read and written through the profile functions of
// the OS layer (Windows-1252 on disk, UTF-8 here).

#include <string>
#include <string_view>

#include "rt/variant.h"

namespace WMZ_FINI {

// The value of the key in the section, trimmed and at most 255 characters
// long; the default (trimmed) when the file, the section or the key is
// missing; "" when the profile function gives nothing.
std::string strLeerValorIni(const rt::Variant& p_strFichero, std::string_view p_strSeccion,
                            std::string_view p_strClave, std::string_view p_strDefecto);

// Writes the value under the section and key, creating the file, section or
// key as needed. Answers whether the profile function stored it: a refused
// write (no folder, no right, a text holding a line break) answers false.
bool EscribirValorIni(const rt::Variant& p_strFichero, std::string_view p_strSeccion,
                      std::string_view p_strClave, std::string_view p_strValor);

}  // namespace WMZ_FINI

// ---- Installed programs of the administration ---------------------------------------

namespace WMZ_FINI {

// The data folder of a program installed on this computer. Section
// "PROGRAMAS DE AYUDA" of "DPX.INI" in the Windows folder gives, under the
// program's code, the path of its executable; the program folder is that
// path up to its last separator ("\" or "/"), kept. When the program's own
// INI file `p_strFicheroIni` in that folder holds "TipoInstalacion" "RED"
// in section "Instalacion", the answer is its "CarpetaRed" (possibly empty),
// else the program folder. "" when "DPX.INI" names no path for the code. An
// error shows its description titled "Carpeta Red" and answers "".
std::string strCarpetaDatosPrograma(std::string_view p_strCodigoPrograma, std::string_view p_strFicheroIni);

}  // namespace WMZ_FINI
