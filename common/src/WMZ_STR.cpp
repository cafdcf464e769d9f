/*
 * Finds the last place of a character in a text, counted in characters from 1, with 0 for not
 * found. Only the first character of the search text counts. For "año" and "o" it answers 3, where
 * bytes would give 4.
 */
#include "common/WMZ_STR.h"

#include "rt/text.h"
#include "rt/trap.h"

namespace WMZ_STR {

int32_t lngBuscarCaracterDesdeElFinal(std::string_view texto, std::string_view caracter) {
    int32_t posicion = 0;
    rt::Trap trap("Funciones generales de cadenas de caracteres:strBurcarCaracterDesdeElFinal");
    trap.Step([&] {
        if (caracter.empty()) return;
        size_t pos = 0;
        const char32_t buscado = rt::Utf8Next(caracter, pos);
        const std::u32string t = rt::ToU32(texto);
        for (size_t i = t.size(); i > 0; --i) {
            if (t[i - 1] == buscado) {
                posicion = static_cast<int32_t>(i);
                return;
            }
        }
    });
    return posicion;
}

}  // namespace WMZ_STR
