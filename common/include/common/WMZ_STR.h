#pragma once
// WMZ_STR: general string functions ("Funciones generales de cadenas de
// caracteres").

#include <cstdint>
#include <string>
#include <string_view>

namespace WMZ_STR {

// The position (from 1) of the last occurrence of the first character of
// `caracter` in `texto`, compared exactly; 0 when there is none, when
// `caracter` is empty or the text is empty.
int32_t lngBuscarCaracterDesdeElFinal(std::string_view texto, std::string_view caracter);

// ---- Justifying a text in a column -----------------------------------------------

// The text trimmed and fitted to `p_lngAncho` characters: a longer text keeps
// its first characters (trimmed again); a shorter one is filled with blanks
// on the left for alignment 10, on the right for 11, and for 12 the smaller
// half on the left and the rest on the right; any other alignment adds no
// blanks. Shows nothing.
std::string strJustificar(std::string_view p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho);

}  // namespace WMZ_STR
