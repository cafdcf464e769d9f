// Numbers typed as text: sign, integer and decimal parts, their values, and
// the grouping in thousands.
#include <gtest/gtest.h>

#include <string>

#include "rt/collection.h"
#include "test_support.h"
#include "uqgen/clsValNumero.h"

namespace {

using uqgen::clsValNumero;

struct CasoNumero {
    const char* valor;
    int error;  // 0: well formed
    const char* signo;
    const char* entero;
    int ceros;
    const char* separador;
    const char* decimal;
    double numerico;
};

class NumeroCasos : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(NumeroCasos, Analiza) {
    const CasoNumero& c = GetParam();
    clsValNumero n;
    n.strValor(c.valor);
    EXPECT_EQ(n.intError(), c.error);
    EXPECT_EQ(n.booFmt_Correcto(), c.error == 0 && *c.valor);
    EXPECT_EQ(n.booVal_Correcto(), n.booFmt_Correcto());
    EXPECT_EQ(n.strSigno(), c.signo);
    EXPECT_EQ(n.strValor_Entero(), c.entero);
    EXPECT_EQ(n.intNum_Ceros_Izquierda(), c.ceros);
    EXPECT_EQ(n.strSeparador_Decimal(), c.separador);
    EXPECT_EQ(n.strValor_Decimal(), c.decimal);
    EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), c.numerico);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroCasos,
    ::testing::Values(
        CasoNumero{"", 0, "", "", 0, "", "", 0}, CasoNumero{"0", 0, "", "0", 0, " ", "", 0},
        CasoNumero{"007", 0, "", "7", 2, " ", "", 7}, CasoNumero{"000", 0, "", "0", 2, " ", "", 0},
        CasoNumero{"-12,50", 0, "-", "12", 0, ",", "50", -12.5},
        CasoNumero{"+3.25", 0, "+", "3", 0, ".", "25", 3.25}, CasoNumero{"5", 0, "", "5", 0, " ", "", 5},
        CasoNumero{"+", 0, "+", "", 0, " ", "", 0}, CasoNumero{"-", 0, "-", "", 0, " ", "", 0},
        CasoNumero{" ", 0, " ", "", 0, " ", "", 0}, CasoNumero{"-,5", 0, "-", "", 0, ",", "5", -0.5},
        CasoNumero{"1,", 0, "", "1", 0, ",", "", 1}, CasoNumero{",5", 1, "", "", 0, "", "", 0},
        CasoNumero{"a1", 1, "", "", 0, "", "", 0}, CasoNumero{"1.234,5", 3, "", "", 0, "", "", 0},
        CasoNumero{"12a", 2, "", "", 0, "", "", 0}, CasoNumero{"12 ", 2, "", "", 0, "", "", 0},
        CasoNumero{"1,2a", 3, "", "", 0, "", "", 0}));

TEST(clsValNumero, PartsOfADecimal) {
    clsValNumero n;
    n.strValor("-12,50");
    EXPECT_TRUE(n.booNegativo());
    EXPECT_FALSE(n.booPositivo());
    EXPECT_TRUE(n.booTiene_Signo());
    EXPECT_TRUE(n.booEs_Decimal());
    EXPECT_EQ(n.intNum_Enteros(), 2);
    EXPECT_EQ(n.intNum_Decimales(), 2);
    EXPECT_DOUBLE_EQ(n.dblValor_Entero(), 12);
    EXPECT_DOUBLE_EQ(n.dblValor_Decimal(), 50);
    EXPECT_FALSE(n.booEs_Cero());

    clsValNumero cinco;
    cinco.strValor("5");
    EXPECT_FALSE(cinco.booTiene_Signo());
    EXPECT_TRUE(cinco.booPositivo());
    EXPECT_FALSE(cinco.booEs_Decimal());

    clsValNumero cero;
    cero.strValor("0");
    EXPECT_TRUE(cero.booEs_Cero());
    EXPECT_EQ(cero.intNum_Enteros(), 1);
    clsValNumero ceros;
    ceros.strValor("000");
    EXPECT_EQ(ceros.intNum_Enteros(), 1);

    clsValNumero coma;
    coma.strValor("1,");
    EXPECT_TRUE(coma.booEs_Decimal());
    EXPECT_EQ(coma.intNum_Decimales(), 0);
}

TEST(clsValNumero, SeparatorList) {
    clsValNumero n;
    n.strValor("12x5");
    EXPECT_EQ(n.intError(), 2);
    n.strSeparadores_Decimales_Validos("");
    EXPECT_TRUE(n.booVal_Correcto());
    EXPECT_EQ(n.strSeparador_Decimal(), "x");
    EXPECT_DOUBLE_EQ(n.dblValor_Numerico(), 12.5);
    n.strSeparadores_Decimales_Validos(".");
    EXPECT_EQ(n.intError(), 2);
    EXPECT_EQ(n.strSeparadores_Decimales_Validos(), ".");
}

TEST(clsValNumero, ThousandsGrouping) {
    clsValNumero n;
    n.strValor("-1234,5");
    EXPECT_EQ(n.strEntero_con_miles(), "1.234");
    EXPECT_EQ(n.strEntero_con_miles(" "), "1 234");
    EXPECT_EQ(n.strEntero_con_miles(""), "1234");
    n.strValor("1234567");
    EXPECT_EQ(n.strEntero_con_miles(), "1.234.567");
    n.strValor("12");
    EXPECT_EQ(n.strEntero_con_miles(), "12");
    n.strValor("12a");
    EXPECT_EQ(n.strEntero_con_miles(), "");
}

TEST(clsValNumero, SameValueTwiceIsAnalysedOnce) {
    // The analysis of this value reports a run-time error in a box: a second
    // analysis would show a second box.
    clsValNumero n;
    n.strValor(std::string(400, '9'));
    n.strValor(std::string(400, '9'));
    EXPECT_EQ(n.intError(), 100);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
    // A change of the text is analysed again.
    n.strValor(std::string(401, '9'));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 2u);
}

TEST(clsValNumero, DigitsTooManyForADoubleReportAndRecord100) {
    clsValNumero n;
    n.strValor(std::string(400, '9'));
    EXPECT_FALSE(n.booFmt_Correcto());
    EXPECT_EQ(n.intError(), 100);
    auto boxes = dpx::test::Boxes();
    ASSERT_EQ(boxes->Count(), 1u);
    EXPECT_EQ(boxes->Last().title, "Analizar");
    EXPECT_EQ(boxes->Last().prompt.rfind("[6]:", 0), 0u) << boxes->Last().prompt;
}

TEST(clsValNumero, ThousandsSeparatorThatIsNoText) {
    clsValNumero n;
    n.strValor("1234");
    EXPECT_EQ(n.strEntero_con_miles(rt::Variant(rt::Collection::New())), "");
    EXPECT_EQ(n.intError(), 100);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "[ValNumero]strEntero_con_miles");
}

}  // namespace
