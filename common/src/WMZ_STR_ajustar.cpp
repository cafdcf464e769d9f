// Fitting a text to a fixed width, for the fixed-pitch listings.

#include <string>

#include "common/WMZ_STR.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace WMZ_STR {

// Trims, cuts to the width and then fills what is missing. Type 33 keeps the right end and fills
// with zeros; the other types keep the left end and fill with blanks. So "-42" of type 33 with
// alignment 10 and width 5 gives "00042", and "123456" with width 4 gives "3456".
std::string strAjustar(std::string_view p_strTexto, int16_t p_intTipo, int16_t p_intAlineacion,
                       int32_t p_lngLongitud) {
    constexpr int16_t kNumerico = 33;
    std::string texto;
    std::string izquierda;
    std::string derecha;
    rt::Trap trap("Funciones generales de cadenas de caracteres:strJustificar");
    trap.Step([&] { texto = rt::Trim(p_strTexto); });
    trap.Step([&] {
        // The sign goes before the width is measured, so it takes no place.
        if (!texto.empty() && p_intTipo == kNumerico && (texto[0] == '+' || texto[0] == '-'))
            texto = rt::Trim(texto.substr(1));
    });
    trap.Step([&] {
        // Trimming after the cut can shorten the text again, so the next step measures it anew.
        if (rt::Len(texto) > p_lngLongitud)
            texto = rt::Trim(p_intTipo == kNumerico ? rt::Right(texto, p_lngLongitud)
                                                    : rt::Left(texto, p_lngLongitud));
    });
    trap.Step([&] {
        const int32_t faltan = p_lngLongitud - rt::Len(texto);
        if (faltan <= 0) return;
        const char relleno = p_intTipo == kNumerico ? '0' : ' ';
        switch (p_intAlineacion) {
            case 10:
                izquierda.assign(static_cast<size_t>(faltan), relleno);
                break;
            case 11:
                derecha.assign(static_cast<size_t>(faltan), relleno);
                break;
            case 12:
                // An odd blank goes to the right: three missing are one before and two after.
                izquierda.assign(static_cast<size_t>(faltan / 2), relleno);
                derecha.assign(static_cast<size_t>(faltan - faltan / 2), relleno);
                break;
            default:
                break;
        }
    });
    return izquierda + texto + derecha;
}

}  // namespace WMZ_STR
