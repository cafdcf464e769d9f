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

// ---- Fitting a text to a width ------------------------------------------------

// The text trimmed and fitted to `p_lngLongitud` characters. Kind 33 is a
// number: it loses a leading sign, keeps its last characters when too long
// and is filled with "0"; any other kind keeps its first characters and is
// filled with blanks. Alignment 10 fills on the left (right-aligned), 11 on
// the right, 12 on both sides (the smaller half on the left); any other code
// fills nothing.
std::string strAjustar(std::string_view p_strTexto, int16_t p_intTipo, int16_t p_intAlineacion,
                       int32_t p_lngLongitud);

// ---- Justifying a text in a column -----------------------------------------------

// strAjustar of the text as a text (kind 31): trimmed, cut to its first
// `p_lngAncho` characters, filled with blanks as the alignment says (10 on
// the left, 11 on the right, 12 on both sides). Shows nothing of its own.
std::string strJustificar(std::string_view p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho);

}  // namespace WMZ_STR
