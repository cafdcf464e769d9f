// Fitting a text to a width: numbers filled with zeros and cut on the left,
// texts filled with blanks and cut on the right.
#include <gtest/gtest.h>

#include "common/WMZ_STR.h"
#include "test_support.h"

namespace {

// Type 31 treats the value as text and type 33 as a number, which loses its sign and is filled
// with zeros. Alignment 10 fills on the left, 11 on the right and 12 on both sides, the odd blank
// going right: "abc" in 6 gives " abc  ". Widths count characters, so "ñandú" takes five.
TEST(WMZ_STR, AjustaTextosYNumerosAUnaAnchura) {
    struct Caso {
        const char* texto;
        int16_t tipo;
        int16_t alineacion;
        int32_t longitud;
        const char* resultado;
    };
    const Caso casos[] = {
        {"abc", 31, 10, 5, "  abc"},     {"abc", 31, 11, 5, "abc  "},   {"abc", 31, 12, 6, " abc  "},
        {"abc", 31, 12, 5, " abc "},     {" -12 ", 33, 10, 5, "00012"}, {"+7", 33, 11, 3, "700"},
        {"123456", 33, 10, 4, "3456"},   {"abcdef", 31, 11, 4, "abcd"}, {"ABC DEF", 31, 11, 4, "ABC "},
        {"  abc  ", 31, 10, 3, "abc"},   {"ab", 31, 13, 5, "ab"},       {"-12", 31, 10, 5, "  -12"},
        {"ñandú", 31, 10, 7, "  ñandú"}, {"", 31, 11, 3, "   "},        {"", 33, 10, 2, "00"},
        {"abc", 31, 10, 0, ""},
    };
    for (const auto& c : casos) {
        // Alignment 13 adds no filling, so "ab" stays short of its width of 5.
        EXPECT_EQ(WMZ_STR::strAjustar(c.texto, c.tipo, c.alineacion, c.longitud), c.resultado)
            << "'" << c.texto << "' " << c.tipo << "/" << c.alineacion << "/" << c.longitud;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(WMZ_STR, UnaLongitudNegativaSeInformaYDevuelveElTexto) {
    // The text still comes back trimmed, and the box carries the title of strJustificar.
    EXPECT_EQ(WMZ_STR::strAjustar(" abc ", 31, 10, -1), "abc");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Funciones generales de cadenas de caracteres:strJustificar");
}

}  // namespace
