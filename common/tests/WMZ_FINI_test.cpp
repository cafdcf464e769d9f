// Reading and writing INI values.
#include <gtest/gtest.h>

#include "common/WMZ_FINI.h"
#include "rt/variant.h"
#include "test_support.h"

namespace {

using WMZ_FINI::EscribirValorIni;
using WMZ_FINI::strLeerValorIni;

// Values are written to a real INI file and read back through the same module. Both the stored
// value and the default come back trimmed, and the default is used when the file or the key is
// absent.
TEST(WMZ_FINI, LeeElValorOElValorPorDefectoRecortados) {
    dpx::test::TempDir dir;
    const rt::Variant f(dir.file("PRUEBA.INI"));
    EXPECT_EQ(strLeerValorIni(f, "S", "K", ""), "");
    EXPECT_EQ(strLeerValorIni(f, "S", "K", "  defecto  "), "defecto");
    ASSERT_TRUE(EscribirValorIni(f, "S", "K", "  con blancos  "));
    EXPECT_EQ(strLeerValorIni(f, "S", "K", "x"), "con blancos");
    EXPECT_EQ(strLeerValorIni(f, "S", "OTRA", "x"), "x");
    ASSERT_TRUE(EscribirValorIni(f, "S", "LARGO", std::string(300, 'a')));
    // A read gives at most 255 characters; the rest is dropped without a box.
    EXPECT_EQ(strLeerValorIni(f, "S", "LARGO", ""), std::string(255, 'a'));
    ASSERT_TRUE(EscribirValorIni(f, "S", "ENIE", "Año €"));
    // Section and key are found whatever their case.
    EXPECT_EQ(strLeerValorIni(f, "s", "enie", ""), "Año €");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(WMZ_FINI, UnaEscrituraRechazadaSeDice) {
    dpx::test::TempDir dir;
    EXPECT_FALSE(EscribirValorIni(rt::Variant(dir.file("NO_HAY/PRUEBA.INI")), "S", "K", "v"));
}

}  // namespace
