// Dates: splitting with and without separators, the century rule, the
// calendar and the year range, and the layouts.
#include <gtest/gtest.h>

#include "rt/collection.h"
#include "test_support.h"
#include "uqgen/clsValFecha.h"

namespace {

using uqgen::clsValFecha;

struct CasoFecha {
    const char* valor;
    bool fmt;
    bool val;
    int error;
    const char* aaaammdd;  // strFecha_aaaammdd
};

class FechaCasos : public ::testing::TestWithParam<CasoFecha> {};

TEST_P(FechaCasos, DiaMesAno) {
    const CasoFecha& c = GetParam();
    clsValFecha f;
    f.strValor(c.valor);
    EXPECT_EQ(f.booFmt_Correcto(), c.fmt);
    EXPECT_EQ(f.booVal_Correcto(), c.val);
    EXPECT_EQ(f.intError(), c.error);
    EXPECT_EQ(f.strFecha_aaaammdd(), c.aaaammdd);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechaCasos,
    ::testing::Values(
        CasoFecha{"", false, false, 0, ""}, CasoFecha{" 01/02/2004", false, false, 1, ""},
        CasoFecha{"01/02/2004", true, true, 0, "20040201"}, CasoFecha{"1.2.3", true, true, 0, "20030201"},
        CasoFecha{"1.2.4", true, true, 0, "20040201"}, CasoFecha{"1.2.04", true, true, 0, "19040201"},
        CasoFecha{"01/02-2004", false, false, 2, ""}, CasoFecha{"01/022004", true, true, 0, "20040201"},
        CasoFecha{"0102/2004", false, false, 2, ""}, CasoFecha{"01/02/20045", false, false, 4, ""},
        CasoFecha{"01/02/2004a", false, false, 3, ""}, CasoFecha{"010204", true, true, 0, "19040201"},
        CasoFecha{"0102", false, false, 3, ""}, CasoFecha{"1022004", true, false, 11, "20042210"},
        CasoFecha{"01//2004", false, false, 2, ""}, CasoFecha{"a1/02/2004", false, false, 1, ""},
        CasoFecha{"31/04/2004", true, false, 14, "20040431"},
        CasoFecha{"30/02/2004", true, false, 15, "20040230"},
        CasoFecha{"29/02/2003", true, false, 16, "20030229"},
        CasoFecha{"29/02/2004", true, true, 0, "20040229"},
        CasoFecha{"29/02/2000", true, true, 0, "20000229"},
        CasoFecha{"29/02/1900", true, false, 16, "19000229"},
        CasoFecha{"31/12/2004", true, true, 0, "20041231"},
        CasoFecha{"32/01/2004", true, false, 10, "20040132"},
        CasoFecha{"00/05/2004", true, false, 10, "20040500"},
        CasoFecha{"05/00/2004", true, false, 11, "20040005"},
        CasoFecha{"01/01/1499", true, false, 13, "14990101"},
        CasoFecha{"01/01/2501", true, false, 12, "25010101"},
        CasoFecha{"01/01/499", true, true, 0, "24990101"},
        CasoFecha{"01/01/500", true, true, 0, "15000101"}));

TEST(clsValFecha, PartsOfAValidDate) {
    clsValFecha f;
    f.strValor("1-2-04");
    ASSERT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.intDia(), 1);
    EXPECT_EQ(f.intMes(), 2);
    EXPECT_EQ(f.intAno(), 4);
    EXPECT_EQ(f.intAno_con_siglo(), 1904);
    EXPECT_EQ(f.strDia(), "1");
    EXPECT_EQ(f.strMes(), "2");
    EXPECT_EQ(f.strAno(), "04");
    EXPECT_EQ(f.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(f.intNum_Digitos_Mes(), 1);
    EXPECT_EQ(f.intNum_Digitos_Ano(), 2);
    EXPECT_EQ(f.strDia_dd(), "01");
    EXPECT_EQ(f.strMes_mm(), "02");
    EXPECT_EQ(f.strAno_aaaa(), "1904");
    EXPECT_EQ(f.strAno_aa(), "04");
    EXPECT_EQ(f.strAno_con_Siglo(), "1904");
    EXPECT_TRUE(f.booHay_Separador());
    EXPECT_EQ(f.strSeparador(), "-");
    EXPECT_EQ(f.strFecha_ddmmaa(), "010204");
    EXPECT_EQ(f.strFecha_ddmmaaaa(), "01021904");
    EXPECT_EQ(f.strFecha_aammdd().Str(), "040201");
    EXPECT_EQ(f.strFecha(), "01021904");
    EXPECT_EQ(f.strFechaS(), "01-02-1904");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(), "01-02-1904");
    EXPECT_EQ(f.strFechaS_ddmmaaaa("/"), "01/02/1904");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(" "), "01-02-1904");
    EXPECT_EQ(f.strFechaS_ddmmaa("."), "01.02.04");
    EXPECT_EQ(f.strFechaS_aammdd(), "04-02-01");
    EXPECT_EQ(f.strFechaS_aaaammdd(".x"), "1904.02.01");
}

TEST(clsValFecha, WithoutSeparatorTheSeparatorIsZeroAndLayoutsUseSlash) {
    clsValFecha f;
    f.strValor("010204");
    EXPECT_FALSE(f.booHay_Separador());
    EXPECT_EQ(f.strSeparador(), "0");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(), "01/02/1904");
}

TEST(clsValFecha, LayoutsAreEmptyWhileTheFormatIsWrong) {
    clsValFecha f;
    f.strValor("0102");
    EXPECT_EQ(f.strFecha_ddmmaaaa(), "");
    EXPECT_TRUE(f.strFecha_aammdd().IsEmpty());
    EXPECT_EQ(f.strFechaS(), "");
    EXPECT_EQ(f.strDia_dd(), "");
    EXPECT_EQ(f.intDia(), 0);
    EXPECT_EQ(f.intAno(), 0);
    EXPECT_EQ(f.strValor(), "0102");
}

TEST(clsValFecha, AnySeparatorWhenTheListIsEmpty) {
    clsValFecha f;
    f.strSeparadores_Validos("");
    f.strValor("01a02a2004");
    EXPECT_TRUE(f.booVal_Correcto());
    EXPECT_EQ(f.strSeparador(), "a");
}

TEST(clsValFecha, YearFirst) {
    struct {
        const char* valor;
        bool val;
        int error;
        const char* aaaammdd;
    } casos[] = {{"20040201", true, 0, "20040201"},
                 {"2004/02/01", true, 0, "20040201"},
                 {"4/2/1", true, 0, "20040201"},
                 {"04/2/1", true, 0, "19040201"},
                 {"040201", false, 1, ""}};
    for (const auto& c : casos) {
        clsValFecha f;
        f.Formato(uqgen::tipffaaaammdd);
        f.strValor(c.valor);
        EXPECT_EQ(f.booVal_Correcto(), c.val) << c.valor;
        EXPECT_EQ(f.intError(), c.error) << c.valor;
        EXPECT_EQ(f.strFecha_aaaammdd(), c.aaaammdd) << c.valor;
    }
    clsValFecha f;
    f.Formato(uqgen::tipffaaaammdd);
    f.strValor("2004-02-01");
    EXPECT_EQ(f.strFecha(), "20040201");
    EXPECT_EQ(f.strFechaS(), "2004-02-01");
}

TEST(clsValFecha, UnknownFormatFailsWithoutCode) {
    clsValFecha f;
    f.Formato(static_cast<uqgen::tipFormatoFecha>(2));
    f.strValor("01/02/2004");
    EXPECT_FALSE(f.booFmt_Correcto());
    EXPECT_EQ(f.intError(), 0);
    EXPECT_EQ(f.strFecha(), "");
}

TEST(clsValFecha, SettingsAnalyseTheValueAgain) {
    clsValFecha f;
    f.strValor("01/01/2005");
    ASSERT_TRUE(f.booVal_Correcto());
    f.intAno_Mayor_Valido(2004);
    EXPECT_FALSE(f.booVal_Correcto());
    EXPECT_EQ(f.intError(), 12);
    EXPECT_EQ(f.intAno_Mayor_Valido(), 2004);

    // Refused limits change nothing.
    f.intAno_Mayor_Valido(2600);
    f.intAno_Mayor_Valido(1500);
    EXPECT_EQ(f.intAno_Mayor_Valido(), 2004);
    f.intAno_Menor_Valido(2004);
    f.intAno_Menor_Valido(1400);
    EXPECT_EQ(f.intAno_Menor_Valido(), 1500);
    EXPECT_EQ(f.intError(), 12);

    f.intAno_Mayor_Valido(2500);
    EXPECT_TRUE(f.booVal_Correcto());
    f.intAno_Menor_Valido(2006);
    EXPECT_EQ(f.intError(), 13);

    clsValFecha g;
    g.strValor("01-02-2004");
    g.strSeparadores_Validos("/");
    EXPECT_EQ(g.intError(), 1);
    g.Formato(uqgen::tipffaaaammdd);
    EXPECT_EQ(g.intError(), 3);
    EXPECT_EQ(g.strSeparadores_Validos(), "/");
    EXPECT_EQ(g.Formato(), uqgen::tipffaaaammdd);
}

TEST(clsValFecha, SeparatorThatIsNoTextReportsAndRecords100) {
    clsValFecha f;
    f.strValor("01/02/2004");
    EXPECT_EQ(f.strFechaS_ddmmaaaa(rt::Variant(rt::Collection::New())), "");
    EXPECT_EQ(f.intError(), 100);
    auto boxes = dpx::test::Boxes();
    ASSERT_EQ(boxes->Count(), 1u);
    EXPECT_EQ(boxes->Last().title, "Get_strFechaS_ddmmaaaa");
    EXPECT_EQ(boxes->Last().prompt.rfind("[13]:", 0), 0u) << boxes->Last().prompt;
}

}  // namespace
