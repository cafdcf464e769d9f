// A text justified in a column: cut to its first characters or filled with
// blanks on the side the alignment names.
#include <gtest/gtest.h>

#include "common/WMZ_STR.h"

namespace {

TEST(WMZ_STR_Justificar, RellenaOCortaSegunLaAlineacion) {
    const struct {
        const char* texto;
        int16_t alineacion;
        int32_t ancho;
        const char* resultado;
    } casos[] = {
        {"abc", 12, 8, "  abc   "},  {"abc", 10, 8, "     abc"},   {"abc", 11, 8, "abc     "},
        {"abc", 0, 8, "abc"},        {" abc ", 12, 6, " abc  "},    {"abcdefgh", 10, 6, "abcdef"},
        {"ab cdef", 11, 3, "ab "},   {"ñandú", 10, 7, "  ñandú"},   {"abc", 12, 0, ""},
        {"", 11, 2, "  "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(WMZ_STR::strJustificar(c.texto, c.alineacion, c.ancho), c.resultado)
            << c.texto << " " << c.alineacion << " " << c.ancho;
}

}  // namespace
