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
