// Justifying a text in a column of a report.

#include <string>

#include "common/WMZ_STR.h"

namespace WMZ_STR {

std::string strJustificar(std::string_view p_strTexto, int16_t p_intAlineacion, int32_t p_lngAncho) {
    constexpr int16_t kTexto = 31;
    try {
        return strAjustar(p_strTexto, kTexto, p_intAlineacion, p_lngAncho);
    } catch (...) {
        return {};
    }
}

}  // namespace WMZ_STR
