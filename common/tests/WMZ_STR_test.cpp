// The last position of a character in a text.
#include <gtest/gtest.h>

#include "common/WMZ_STR.h"

namespace {

// Positions start at 1 and count characters, not bytes; 0 means not found or nothing to search.
// Case matters, and only the first character sought is used: ".x" finds the last dot of "a.b.c" at
// 4.
TEST(WMZ_STR, BuscaDesdeElFinal) {
    EXPECT_EQ(WMZ_STR::lngBuscarCaracterDesdeElFinal("C:\\A\\B.TXT", "\\"), 5);
    EXPECT_EQ(WMZ_STR::lngBuscarCaracterDesdeElFinal("SIN BARRA", "\\"), 0);
    EXPECT_EQ(WMZ_STR::lngBuscarCaracterDesdeElFinal("a.b.c", ".x"), 4);
    EXPECT_EQ(WMZ_STR::lngBuscarCaracterDesdeElFinal("abc", ""), 0);
    EXPECT_EQ(WMZ_STR::lngBuscarCaracterDesdeElFinal("", "a"), 0);
    EXPECT_EQ(WMZ_STR::lngBuscarCaracterDesdeElFinal("aAa", "A"), 2);
    EXPECT_EQ(WMZ_STR::lngBuscarCaracterDesdeElFinal("ñañb", "ñ"), 3);
}

}  // namespace
