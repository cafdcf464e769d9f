/*
 * Splits a line in one pass, gathering characters in a buffer that each separator trims and moves
 * to the collection; "a| b |" with four items expected gives "a", "b", "" and "".
 */
#include "gmi/FuncModuloImpresion.h"

#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace FuncModuloImpresion {

bool booDescomponerLinea(std::string_view linea, rt::CollectionPtr& items, std::string_view separador,
                         int16_t esperados) {
    try {
        items->Clear();
        const std::u32string sep = rt::ToU32(separador);
        std::string actual;
        for (char32_t c : rt::ToU32(linea)) {
            if (c == U'\t' || c == U'\n' || c == U'\r') continue;
            // A separator that is not exactly one character long never matches, so the whole line
            // then becomes a single item.
            if (sep.size() == 1 && c == sep[0]) {
                items->Add(rt::Trim(actual));
                actual.clear();
            } else {
                rt::Utf8Append(actual, c);
            }
        }
        if (!actual.empty()) items->Add(rt::Trim(actual));
        while (esperados > 0 && items->Count() < esperados) items->Add(std::string());
        return true;
    } catch (...) {
        rt::MsgBox(rt::CurrentError(std::current_exception()).description, rt::vbOKOnly);
        return false;
    }
}

}  // namespace FuncModuloImpresion
