// Amounts and their database, screen and file texts, against the table of
// known values and against integer arithmetic.
#include "common/WMZ_FOR.h"

#include <gtest/gtest.h>

#include <random>

#include "test_support.h"

using rt::Cur;

namespace {

// Amounts are turned into their database, screen and file texts and compared first with a fixed
// table, then with texts worked out in plain integers for random amounts, which are also read
// back. The later tests cover the steps underneath: normalising and splitting number texts,
// rounding a fraction, powers and small text pieces. The box count matters throughout, since an
// overflow gives a neutral value plus a box.
TEST(WMZ_FOR, TheThreeTextsOfKnownAmounts) {
    struct Caso {
        const char* importe;
        const char* moneda;
        const char* bas;
        const char* pan;
        const char* fic;
    };
    // Currency "E" is rounded to two decimals and "P" to none, halves going away from zero: 2.5
    // gives 3 and -2.5 gives -3. The rounding is done once on the full value, so 1234.5649 gives
    // 1234.56 and not 1234.57.
    const Caso casos[] = {
        {"1234567.5", "E", "1234567.5", "1.234.567,50", "123456750"},
        {"1234.565", "E", "1234.57", "1.234,57", "123457"},
        {"1234.5649", "E", "1234.56", "1.234,56", "123456"},
        {"0.05", "E", "0.05", "0,05", "005"},
        {"-3", "E", "-3", "-3,00", "300"},
        {"-0.004", "E", "0", "", "0"},
        {"-0.005", "E", "-0.01", "-0,01", "001"},
        {"0", "E", "0", "", "0"},
        {"922337203685477.5807", "E", "922337203685477.58", "922.337.203.685.477,58", "92233720368547758"},
        {"2.5", "P", "3", "3", "3"},
        {"-2.5", "P", "-3", "-3", "3"},
        {"1234.4", "P", "1234", "1.234", "1234"},
    };
    for (const Caso& c : casos) {
        const rt::Currency importe = Cur(c.importe);
        EXPECT_EQ(WMZ_FOR::strCurrencyVAL_BAS(importe, c.moneda), c.bas) << c.importe << " " << c.moneda;
        EXPECT_EQ(WMZ_FOR::strCurrencyVAL_PAN(importe, c.moneda), c.pan) << c.importe << " " << c.moneda;
        // The file text carries neither sign nor separator: -3 becomes 300 and 0.05 becomes 005,
        // the unit 0 followed by two decimals. Zero is the single digit 0.
        EXPECT_EQ(WMZ_FOR::strCurrencyVAL_FIC(importe, c.moneda), c.fic) << c.importe << " " << c.moneda;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// The texts of an amount computed with whole numbers only: the amount in
// ten-thousandths rounded half away from zero to hundredths.
struct Esperado {
    std::string bas, pan, fic;
};

// Gives the expected texts without using the module's own functions. For -12345, the absolute
// value plus 50, divided by 100, gives 123 hundredths: "-1.23", "-1,23" and "123".
Esperado TextosEnteros(int64_t diezmilesimas) {
    const bool negativo = diezmilesimas < 0;
    // Negating after the change to unsigned is defined even for the lowest 64-bit value, whose
    // positive counterpart does not fit in int64_t.
    const uint64_t absoluto = negativo ? 0 - static_cast<uint64_t>(diezmilesimas) : static_cast<uint64_t>(diezmilesimas);
    const uint64_t centimos = (absoluto + 50) / 100;
    // An amount that rounds to zero loses its sign: for -40, (40 + 50) / 100 is 0.
    const std::string signo = negativo && centimos > 0 ? "-" : "";
    const uint64_t unidades = centimos / 100, resto = centimos % 100;
    std::string dos = std::to_string(resto);
    if (dos.size() < 2) dos = "0" + dos;
    Esperado e;
    e.bas = signo + std::to_string(unidades);
    // The database text drops a final zero but keeps a leading one: 50 hundredths give ".5" and 5
    // give ".05".
    if (resto != 0) e.bas += "." + (resto % 10 == 0 ? dos.substr(0, 1) : dos);
    if (centimos != 0) {
        std::string grupos = std::to_string(unidades);
        // Going from right to left keeps the positions still to come valid: 1234567 gets a dot at
        // 4 and then at 1, giving 1.234.567.
        for (int n = static_cast<int>(grupos.size()) - 3; n > 0; n -= 3) grupos.insert(static_cast<size_t>(n), ".");
        e.pan = signo + grupos + "," + dos;
    }
    e.fic = centimos == 0 ? "0" : std::to_string(unidades) + dos;
    return e;
}

TEST(WMZ_FOR, RandomAmountsAgreeWithIntegerArithmetic) {
    // The fixed seed repeats the same amounts on each run, so a failing raw value can be met
    // again.
    std::mt19937_64 azar(20040101);
    // Small amounts near the rounding points and large ones up to the
    // currency's range.
    std::uniform_int_distribution<int64_t> pequenos(-2000000, 2000000);
    // The margin of 50, half a hundredth in raw units, leaves room for the rounding step inside 64
    // bits.
    std::uniform_int_distribution<int64_t> grandes(-9223372036854775807LL + 50, 9223372036854775807LL - 50);
    for (int n = 0; n < 10000; ++n) {
        const int64_t raw = n % 2 == 0 ? pequenos(azar) : grandes(azar);
        const rt::Currency importe = rt::Currency::FromRaw(raw);
        const Esperado e = TextosEnteros(raw);
        ASSERT_EQ(WMZ_FOR::strCurrencyVAL_BAS(importe, "E"), e.bas) << raw;
        ASSERT_EQ(WMZ_FOR::strCurrencyVAL_PAN(importe, "E"), e.pan) << raw;
        ASSERT_EQ(WMZ_FOR::strCurrencyVAL_FIC(importe, "E"), e.fic) << raw;
        // Every text reads back as the rounded amount.
        const rt::Currency redondeado = importe.RoundHalfAway(2);
        ASSERT_EQ(WMZ_FOR::curBAS_VAL(e.bas, "E"), redondeado) << raw;
        // The screen text of zero is empty, so "" has to read back as 0. The file text is not read
        // back because it has lost its sign.
        ASSERT_EQ(WMZ_FOR::curBAS_VAL(e.pan, "E"), redondeado) << raw;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(WMZ_FOR, AnyNumberTextAsADatabaseText) {
    const std::pair<const char*, const char*> casos[] = {
        {"  -1.234,50  ", "-1234.5"}, {"0,00", "0"}, {"-", "0"}, {"", "0"}, {"+12", "12"},
        {"1.234", "1.234"},           {"1.234.567", "1234.567"},  {"007", "7"}, {"-0", "0"},
        {"12€50", "12.5"},            {"abc", "0"},
    };
    // The last separator is taken as the decimal one: "1.234" stays as it is and "1.234.567"
    // becomes 1234.567. A text without digits gives 0.
    for (const auto& [texto, bas] : casos) EXPECT_EQ(WMZ_FOR::strFormalizarValorBaseDatos(texto), bas) << texto;
}

TEST(WMZ_FOR, SplittingNumberTexts) {
    struct Caso {
        const char* texto;
        bool pantalla;
        const char* separador;
        const char* signo;
        const char* entero;
        const char* decimales;
    };
    const Caso casos[] = {
        {"1.234,5", true, "", "", "1234", "5"},
        {"-12.5", true, "", "-", "12", "5"},
        {"1.234.567", true, "", "", "1234567", ""},
        {"+0,50", true, "", "+", "0", "50"},
        {"  ", true, "", "", "", ""},
        {"-0012,3400", false, ",", "-", "12", "34"},
        {"", false, ",", "+", "0", "0"},
        {"1.234,56", false, ".", "+", "1", "23456"},
    };
    for (const Caso& c : casos) {
        // The "x" in each output shows that it is overwritten even when the result is empty.
        std::string signo = "x", entero = "x", decimales = "x";
        if (c.pantalla) {
            // Here repeated dots are thousands separators, so "1.234.567" has no decimals, while
            // the single dot of "-12.5" is a decimal one. Missing parts stay empty.
            WMZ_FOR::voidTrocearNumeroPantalla(c.texto, signo, entero, decimales);
        } else {
            // This one fills missing parts with "+" and "0" and drops outer zeros. With "." as
            // separator, "1.234,56" splits at the dot and loses the comma: 1 and 23456.
            WMZ_FOR::voidTrocearNumero(c.texto, signo, entero, decimales, c.separador);
        }
        EXPECT_EQ(signo + "|" + entero + "|" + decimales,
                  std::string(c.signo) + "|" + c.entero + "|" + c.decimales)
            << c.texto;
    }
}

TEST(WMZ_FOR, RoundingAFractionNeverLosesDigits) {
    const std::tuple<const char*, int16_t, const char*> casos[] = {
        {"995", 2, "1"},  {"095", 2, "0.1"}, {"5", 0, "1"},    {"49999999999999999999999", 0, "0"},
        {"", 2, "0"},     {"1", 2, "0.1"},   {"1234", 4, "0.1234"}, {"0049999999999999999999", 2, "0"},
        {"00500000000000000000000", 2, "0.01"},
    };
    // The digits are those after the decimal point: "095" to two places is 0.095, hence 0.1, and
    // "995" carries into the unit. The long rows of nines must not round up, however many digits
    // follow.
    for (const auto& [digitos, n, fraccion] : casos)
        EXPECT_EQ(WMZ_FOR::strRedondearDecimales(digitos, n), Cur(fraccion)) << digitos << " " << n;
    EXPECT_EQ(WMZ_FOR::lngPotencia(10, 18), 1000000000000000000LL);
    EXPECT_EQ(WMZ_FOR::lngPotencia(7, 0), 1);
    EXPECT_EQ(WMZ_FOR::lngPotencia(10, -1), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // Beyond the range: the box, and the member's neutral answer.
    EXPECT_EQ(WMZ_FOR::lngPotencia(10, 19), 0);
    EXPECT_EQ(WMZ_FOR::curCrearCurrency("+", "99999999999999999999", "0", "E"), rt::Currency());
    // One box from each of the two failed calls; the negative exponent above gave 0 without any.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 2u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Funciones generales de conversión de formatos:curCrearCurrency");
}

TEST(WMZ_FOR, SmallPieces) {
    EXPECT_EQ(WMZ_FOR::strEliminarCerosDerecha("1200"), "12");
    EXPECT_EQ(WMZ_FOR::strEliminarCerosDerecha("000"), "0");
    EXPECT_EQ(WMZ_FOR::strEliminarCerosIzquierda("0012"), "12");
    EXPECT_EQ(WMZ_FOR::strEliminarCerosIzquierda("0"), "0");
    EXPECT_EQ(WMZ_FOR::strEliminarCaracteresNoNumericos("a1-2,3"), "123");
    EXPECT_EQ(WMZ_FOR::strEliminarCaracteresNoNumericos("abc"), "0");
    EXPECT_EQ(WMZ_FOR::strCeroSiVacio("   "), "0");
    EXPECT_EQ(WMZ_FOR::strEliminarSeparadoresDeMiles("1.234.567", "."), "1234567");
    EXPECT_EQ(WMZ_FOR::strEliminarSeparadoresDeMiles(" 1 2 ", " "), "12");
    EXPECT_EQ(WMZ_FOR::strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
    EXPECT_EQ(WMZ_FOR::strIncorporarSeparadoresDeMiles(" 123 ", "."), "123");
    EXPECT_EQ(WMZ_FOR::StrValorPantalla("+", "0012", "5", 2, false), "12,50");
    // Extra decimals are cut, not rounded: "567" to two places gives 56, whereas the short "5"
    // above is filled to 50.
    EXPECT_EQ(WMZ_FOR::StrValorPantalla("-", "1234", "567", 2, true), "-1.234,56");
    // A zero amount is shown as an empty text, even with a minus sign.
    EXPECT_EQ(WMZ_FOR::StrValorPantalla("-", "000", "", 2, true), "");
    EXPECT_EQ(WMZ_FOR::StrValorPantalla("-", "1234", "9", 0, true), "-1.234");
}

}  // namespace
