// Justifying a text in a column of a report.

#include <algorithm>
#include <string>

#include "common/WMZ_STR.h"
#include "rt/strings.h"

namespace WMZ_STR {

namespace {

// The text kind of the shared fitting to a width: trimmed, cut to its first
// characters, filled with blanks as the alignment says.
std::string AjustarTexto(std::string_view p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho) {
    std::string texto = rt::Trim(p_strTexto);
    if (rt::Len(texto) > p_lngAncho) texto = rt::Trim(rt::Left(texto, std::max<int32_t>(p_lngAncho, 0)));
    const int32_t faltan = p_lngAncho - rt::Len(texto);
    if (faltan <= 0) return texto;
    switch (p_intAlineacion) {
        case 10:
            return rt::Space(faltan) + texto;
        case 11:
            return texto + rt::Space(faltan);
        case 12:
            return rt::Space(faltan / 2) + texto + rt::Space(faltan - faltan / 2);
        default:
            return texto;
    }
}

}  // namespace

std::string strJustificar(std::string_view p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho) {
    try {
        return AjustarTexto(p_strTexto, p_intAlineacion, p_lngAncho);
    } catch (...) {
        return {};
    }
}

}  // namespace WMZ_STR
