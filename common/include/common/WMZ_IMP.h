#pragma once
// WMZ_IMP: printing a text line on the current printer.

#include <cstdint>
#include <string_view>

namespace WMZ_IMP {

// Prints the line on the current printer in "Courier new" (or "Courier"
// when the printer lacks it) of `p_lngTama` points, bold or not, drawn
// without a background; the next line starts below it. Failures are
// ignored.
void ImprimirCadena(bool p_booFontBold, std::string_view p_strRegImp, int32_t p_lngTama);

}  // namespace WMZ_IMP
