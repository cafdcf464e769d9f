#pragma once
// WMZ_STR: general string functions ("Funciones generales de cadenas de
// caracteres").

#include <cstdint>
#include <string_view>

namespace WMZ_STR {

// The position (from 1) of the last occurrence of the first character of
// `caracter` in `texto`, compared exactly; 0 when there is none, when
// `caracter` is empty or the text is empty.
int32_t lngBuscarCaracterDesdeElFinal(std::string_view texto, std::string_view caracter);

}  // namespace WMZ_STR
