/*
 * Checks the conversions of amounts, numbers, dates, times and booleans between their screen,
 * memory, database and file forms. Screen amounts use a decimal comma and grouping points, while
 * database and file amounts use a decimal point and no grouping; dates are day first in memory and
 * year first in the database. Tables of inputs and expected results drive much of it, with the
 * edge cases beside the ordinary ones. Where a conversion can fail, the tests also look at the
 * recorded message boxes, since a returned zero or empty text does not by itself tell a failure
 * from an empty input. Those counts rely on the recorder being empty when a test starts.
 */
#include "common/FuncConversionYColecciones.h"

#include <gtest/gtest.h>

#include "common/WMZ_COL.h"
#include "rt/collection.h"
#include "rt/error.h"
#include "test_support.h"

namespace F = FuncConversionYColecciones;
using rt::Cur;

namespace {

// Amounts are written as text and not as double literals, so that a value lying exactly on a half,
// such as -0.005, is exactly that.
struct CasoPantalla {
    const char* importe;
    bool miles;
    // Values outside 0 to 4 are brought to the nearest end: -3 prints 2.345 as "2", and 9 prints
    // 2.34567 as "2,3457", the four decimals a Currency holds.
    int16_t decimales;
    // Decides only about an exact zero: "0,00" when true, empty when false. An amount of 0.001 is
    // not zero, so it shows "0,00" even when false. The sign follows the rounded value: -0.001
    // loses it, -0.005 becomes "-0,01".
    bool cero;
    const char* texto;
};

TEST(ImportePantalla, FormsOfAnAmount) {
    const CasoPantalla casos[] = {
        {"1234567.891", true, 2, false, "1.234.567,89"},
        {"1234567.891", false, 2, false, "1234567,89"},
        {"1234.5", true, 2, false, "1.234,50"},
        {"1234.5", true, 0, false, "1.235"},
        {"-1234.5", true, 2, false, "-1.234,50"},
        {"0", false, 2, false, ""},
        {"0", false, 2, true, "0,00"},
        {"0.001", false, 2, false, "0,00"},
        {"-0.001", false, 2, false, "0,00"},
        {"-0.005", false, 2, false, "-0,01"},
        {"2.345", false, -3, false, "2"},
        {"2.34567", false, 9, false, "2,3457"},
        {"999", true, 0, false, "999"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(F::str_currencyMEM_PAN(Cur(c.importe), c.miles, c.decimales, c.cero), c.texto) << c.importe;
    }
    // Decimals out of range are corrected without telling the user.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// The database and file forms share one table because they must give identical texts. An exact
// zero is empty, while 0.001 gives "0.00"; 10 decimals give the four that exist.
TEST(ImporteBaseYFichero, PointBeforeTheDecimalsNoGrouping) {
    struct {
        const char* importe;
        int32_t decimales;
        const char* texto;
    } casos[] = {
        {"1234.5", 2, "1234.50"},    {"-0.5", 2, "-0.50"},
        {"1234.5", 0, "1235"},       {"0", 2, ""},
        {"1234.5", 10, "1234.5000"}, {"1234567.891", 2, "1234567.89"},
        {"0.001", 2, "0.00"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(F::str_currencyMEM_BAS(Cur(c.importe), c.decimales), c.texto) << c.importe;
        EXPECT_EQ(F::str_currencyMEM_FIC(Cur(c.importe), c.decimales), c.texto) << c.importe;
    }
}

// Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. This differs from
// longBAS_MEM below, where 12.5 gives 12.
TEST(Redondeo, HalfAwayFromZero) {
    struct {
        const char* importe;
        // From 4 upwards the amount comes back unchanged, and a negative count works as 0, so 1.5
        // with -1 gives 2.
        int16_t decimales;
        const char* resultado;
    } casos[] = {
        {"2.345", 2, "2.35"},
        {"-2.345", 2, "-2.35"},
        {"2.3449", 2, "2.34"},
        {"1234.5", 0, "1235"},
        {"-0.5", 0, "-1"},
        {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},
        {"1.2345", 3, "1.235"},
        {"1.2345", 4, "1.2345"},
        {"1.2345", 7, "1.2345"},
        {"1.5", -1, "2"},
        {"0", 2, "0"},
        {"922337203685477.4999", 0, "922337203685477"},
    };
    // The last amount lies near the top of the range, 922337203685477.5807. Adding 0.5 to it as a
    // Currency would pass that top, although the rounded result fits, so the rounding must not
    // overflow on the way.
    for (const auto& c : casos) {
        EXPECT_EQ(F::curRedondear(Cur(c.importe), c.decimales), Cur(c.resultado)) << c.importe;
    }
}

TEST(Redondeo, AnAmountThatRoundsBeyondTheRangeShowsTheOverflow) {
    // Rounding up would need 922337203685478, which a Currency cannot hold. The result is 0, and
    // only the box tells it from a real zero.
    EXPECT_EQ(F::curRedondear(Cur("922337203685477.5807"), 0), rt::Currency());
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Redondear");
}

TEST(SepararNumero, PartsOfANumberText) {
    // Only the first separator splits; a later one is dropped and its digits join the decimals, so
    // "1,2,3" gives 1 and 23. A minus counts only in front, a plus leaves the sign empty, and
    // other characters disappear. Decimals beyond the limit are cut and not rounded: 34567 becomes
    // 3456.
    struct {
        const char* texto;
        const char* separador;
        const char *signo, *entero, *decimales;
    } casos[] = {
        {"  -1.234,5  ", ",", "-", "1234", "5"},
        {"", ",", "", "0", "0"},
        {",75", ",", "", "0", "75"},
        {"+12", ",", "", "12", "0"},
        {"12,34567", ",", "", "12", "3456"},
        {"1,2,3", ",", "", "1", "23"},
        {"12-3", ",", "", "123", "0"},
        {"1234.50", ".", "", "1234", "50"},
    };
    for (const auto& c : casos) {
        // Preset to a text no case expects, so the call must write all three parts, even for an
        // empty input.
        std::string s = "x", e = "x", d = "x";
        F::voidSepararNumeroEnPartes(c.texto, c.separador, s, e, d, 4);
        EXPECT_EQ(s, c.signo) << c.texto;
        EXPECT_EQ(e, c.entero) << c.texto;
        EXPECT_EQ(d, c.decimales) << c.texto;
    }
}

// The decimals are text because their leading zeros count: "05" is five hundredths and "5" is five
// tenths. Blanks around each part are ignored and empty parts count as zero.
TEST(FormarCurrency, FromItsParts) {
    EXPECT_EQ(F::curFormarCurrency("-", "12", "05"), Cur("-12.05"));
    EXPECT_EQ(F::curFormarCurrency("", "12", "5"), Cur("12.5"));
    EXPECT_EQ(F::curFormarCurrency("", "", ""), rt::Currency());
    EXPECT_EQ(F::curFormarCurrency(" - ", " 007 ", " 1 "), Cur("-7.1"));
    EXPECT_EQ(F::curFormarCurrency("", "922337203685477", "5807"), Cur("922337203685477.5807"));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(FormarCurrency, BeyondTheRange) {
    auto boxes = dpx::test::Boxes();
    // Too many integer digits: the integer part counts 0, the decimals stay
    // with their sign.
    EXPECT_EQ(F::curFormarCurrency("-", "922337203685478", "25"), Cur("-0.25"));
    ASSERT_EQ(boxes->Count(), 1u);
    EXPECT_EQ(boxes->Last().prompt, "Importe demasiado grande");
    EXPECT_EQ(boxes->Last().title, "");
    EXPECT_EQ(boxes->Last().Icon(), rt::vbInformation);
    // An overflowing sum gives 0.
    EXPECT_EQ(F::curFormarCurrency("", "922337203685477", "5808"), rt::Currency());
    // Each part fits alone, but .5808 is one ten-thousandth above the top of the range, so here it
    // is the sum that fails. Unlike the case before it, nothing of the amount survives.
    EXPECT_EQ(boxes->Count(), 2u);
    // The SQL connection library's form: the runtime's description.
    boxes->Clear();
    // The last argument changes the wording and the title of the box, not the result: the integer
    // part still counts 0 and the decimals remain.
    EXPECT_EQ(F::curFormarCurrency("", "99999999999999999999", "5", F::AvisoDesbordamiento::Plataforma),
              Cur("0.5"));
    ASSERT_EQ(boxes->Count(), 1u);
    EXPECT_EQ(boxes->Last().prompt, rt::ErrorDescription(rt::err::Overflow));
    EXPECT_EQ(boxes->Last().title, "Formar Currency");
}

// Groups are counted from the right and the minus stays outside them, so "-1234" gives "-1.234". A
// plus is dropped, and a minus with no digits gives an empty text.
TEST(SeparadoresMiles, GroupsOfThree) {
    struct {
        const char *texto, *resultado;
    } casos[] = {
        {"-1234567", "-1.234.567"}, {"1234", "1.234"},  {"123", "123"}, {"", ""},
        {"-1234", "-1.234"},        {"+1234", "1.234"}, {"999", "999"}, {"1000000", "1.000.000"},
        {" 12345 ", "12.345"},      {"-", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(F::strPonerSeparadoresMiles(c.texto), c.resultado) << c.texto;
    EXPECT_EQ(F::strSeparadorDecimalesPantalla(), ",");
    EXPECT_EQ(F::strSeparadorMilesPantalla(), ".");
}

// Removing the point loses the scale: "1234.50" becomes "123450", so whoever reads the result has
// to know the number of decimals.
TEST(QuitarPuntoDecimal, OnlyTheFirstPoint) {
    EXPECT_EQ(F::strQuitarPuntoDecimal("1234.50"), "123450");
    EXPECT_EQ(F::strQuitarPuntoDecimal("-0.50"), "-050");
    EXPECT_EQ(F::strQuitarPuntoDecimal(""), "");
    EXPECT_EQ(F::strQuitarPuntoDecimal("1.2.3"), "12.3");
}

TEST(Fechas, SepararFecha) {
    // Splits without checking the calendar. Six or eight digits in a row are read as day, month
    // and year, but a blank is no separator, so "05 03 2004" runs together into the day 5032004. A
    // third separator is dropped, which turns "3.4" into the year 34. Short years get a century,
    // with 04 and 34 in the 2000s and 51 in the 1900s, while 100 stays. A day too large for 32
    // bits counts 0.
    struct {
        const char* texto;
        int32_t dia, mes, anio;
    } casos[] = {
        {"5/3/04", 5, 3, 2004},  {"05-03-51", 5, 3, 1951},  {"05-03-1951", 5, 3, 1951},
        {"050304", 5, 3, 2004},  {"15032004", 15, 3, 2004}, {"05 03 2004", 5032004, 0, 2000},
        {"1.2.3.4", 1, 2, 2034}, {"", 0, 0, 2000},          {"99999999999/1/1", 0, 1, 2001},
        {"1/2/100", 1, 2, 100},
    };
    for (const auto& c : casos) {
        // Preset to -1 so that a part the call leaves unwritten shows up.
        int32_t d = -1, m = -1, a = -1;
        F::SepararFecha(c.texto, d, m, a);
        EXPECT_EQ(d, c.dia) << c.texto;
        EXPECT_EQ(m, c.mes) << c.texto;
        EXPECT_EQ(a, c.anio) << c.texto;
    }
}

// Adds the calendar check that SepararFecha lacks: 29 February passes in 2004 and not in 2003. A
// refused date is an empty text with no box, the same answer as for blank input.
TEST(Fechas, FormattedOrEmpty) {
    struct {
        const char *texto, *resultado;
    } casos[] = {
        {"29/2/2004", "29-02-2004"},
        {"29/2/2003", ""},
        {"15-13-2004", ""},
        {"  ", ""},
        {"31-04-2004", ""},
        {"00-01-2004", ""},
        {"1/2/4", "01-02-2004"},
        {"01.02.2004", "01-02-2004"},
        {"01022004", "01-02-2004"},
        {"150304", "15-03-2004"},
        {" 15-03-2004 ", "15-03-2004"},
        {"abc", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(F::strFechaFormateada(c.texto), c.resultado) << c.texto;
    EXPECT_EQ(F::strCDate("01/02/2004"), "01-02-2004");
    EXPECT_EQ(F::strCDate("31/02/2004"), "");
    EXPECT_EQ(F::strCDate("nada"), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Fechas, DayFirstToYearFirstAndDatabaseForm) {
    // Works by position on exactly eight characters after trimming and does not check for digits:
    // "abcdefgh" gives characters 5 to 8, then 3 and 4, then 1 and 2.
    EXPECT_EQ(F::strFechaFD_FA("1503200"), "");
    EXPECT_EQ(F::strFechaFD_FA("  15032004 "), "20040315");
    EXPECT_EQ(F::strFechaFD_FA("abcdefgh"), "efghcdab");

    struct {
        const char *memoria, *base;
    } casos[] = {{"15-03-2004", "2004-03-15"}, {"1/2/4", "2004-02-01"}, {"31-04-2004", ""}, {"", ""}};
    for (const auto& c : casos) EXPECT_EQ(F::strFechaMEM_BAS(c.memoria), c.base) << c.memoria;
    EXPECT_EQ(F::strFechaBAS_MEM("2004-03-15"), "15-03-2004");
    EXPECT_EQ(F::strFechaBAS_MEM(" 2004-03-15 "), "15-03-2004");
    // The database form needs two-digit months and days, whereas strFechaMEM_BAS accepts "1/2/4".
    EXPECT_EQ(F::strFechaBAS_MEM("2004-3-15"), "");
    EXPECT_EQ(F::strFechaBAS_MEM("2004-02-30"), "");
}

// The second argument depends on the kind of value: decimals for an amount, longest length for a
// text, with 0 for no limit, and no effect on a long. Texts are trimmed before they are cut, so "
// AB " with 1 gives "A".
TEST(MemoriaABase, ByTheKindOfTheValue) {
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(int32_t(0)), 0), "");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(int32_t(-5)), 0), "-5");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(int32_t(123456)), 3), "123456");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(Cur("1234.5")), 2), "1234.50");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(Cur("1234.5")), 10), "1234.5000");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(rt::Currency()), 2), "");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(true), 0), "S");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(false), 0), "N");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant("  AB "), 1), "A");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant("  O'B "), 0), "O'B");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // The number in the message is the variant's type, 5 for a double and 2 for a 16-bit integer.
    // Whole numbers therefore have to arrive as int32_t, or they come back empty with a box.
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(1.5), 0), "");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Variable de tipo no tratable '5'");
    EXPECT_EQ(F::strMEM_BAS(rt::Variant(int16_t(5)), 0), "");
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Variable de tipo no tratable '2'");
}

TEST(BaseAMemoria, TextsLongsBooleansAmounts) {
    EXPECT_EQ(F::stringBAS_MEM("2004-03-15", 3, "FEC"), "15-03-2004");
    // The kind is matched trimmed and without regard to case. For a date the length does not cut:
    // 3 still gave all ten characters above.
    EXPECT_EQ(F::stringBAS_MEM("2004-03-15", 0, " fec "), "15-03-2004");
    EXPECT_EQ(F::stringBAS_MEM("ABCDEF", 3, "TXT"), "ABC");
    EXPECT_EQ(F::stringBAS_MEM("ABCDEF", 0, "TXT"), "ABCDEF");
    // Cut to three characters first and trimmed afterwards, so the blank in third place goes too.
    EXPECT_EQ(F::stringBAS_MEM("AB CDEF", 3, "TXT"), "AB");
    // The length counts characters and not UTF-8 bytes, of which the first letter takes two.
    EXPECT_EQ(F::stringBAS_MEM("ñandú", 3, "TXT"), "ñan");

    // A half goes to the even neighbour, so 12.5 gives 12 and 13.5 gives 14. The length cuts the
    // text before it is converted: "123456" with 4 is 1234. Text that is no number gives 0 without
    // a box.
    struct {
        const char* texto;
        int32_t longitud;
        int32_t valor;
    } largos[] = {{" 42 ", 0, 42}, {"", 0, 0},          {"12.5", 0, 12}, {"13.5", 0, 14},
                  {"abc", 0, 0},   {"123456", 4, 1234}, {"-7", 0, -7},   {"1E3", 0, 1000}};
    for (const auto& c : largos) EXPECT_EQ(F::longBAS_MEM(c.texto, c.longitud), c.valor) << c.texto;
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    // Too large for 32 bits: also 0, but this time with a box.
    EXPECT_EQ(F::longBAS_MEM("99999999999", 0), 0);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "(long) BAS -> MEM");

    EXPECT_TRUE(F::booleanBAS_MEM("s"));
    EXPECT_TRUE(F::booleanBAS_MEM(" S "));
    EXPECT_FALSE(F::booleanBAS_MEM("N"));
    // Only a lone S is true, so a longer word that begins with it is false.
    EXPECT_FALSE(F::booleanBAS_MEM("SI"));
    EXPECT_FALSE(F::booleanBAS_MEM(""));

    // Both the point and the comma work as decimal separator here. Extra decimals are rounded half
    // away from zero, so -0.125 gives -0.13.
    struct {
        const char* texto;
        int32_t decimales;
        const char* importe;
    } importes[] = {
        {"1234.5", 2, "1234.5"}, {"12,34", 2, "12.34"},       {"-0.125", 2, "-0.13"},       {"", 2, "0"},
        {"7", 13, "7"},          {"1234.5678", 2, "1234.57"}, {"1234.5678", 4, "1234.5678"}};
    for (const auto& c : importes)
        EXPECT_EQ(F::currencyBAS_MEM(c.texto, c.decimales), Cur(c.importe)) << c.texto;
}

TEST(PantallaAMemoria, AmountTexts) {
    // On the screen the point only groups thousands, so "0.5" loses it and gives 5, where
    // currencyBAS_MEM would read one half.
    struct {
        const char* texto;
        int32_t decimales;
        const char* importe;
    } casos[] = {{"-0,125", 2, "-0.13"}, {"1.234,567", 2, "1234.57"}, {"0.5", 2, "5"},
                 {"", 2, "0"},           {" 12 ", 0, "12"},           {"1,5", 0, "2"}};
    for (const auto& c : casos) EXPECT_EQ(F::curPAN_MEM(c.texto, c.decimales), Cur(c.importe)) << c.texto;
}

TEST(MemoriaAPantalla, TextsAndLongs) {
    EXPECT_EQ(F::str_booleanMEM_PAN(true), "S");
    EXPECT_EQ(F::str_booleanMEM_PAN(false), "N");
    EXPECT_EQ(F::str_stringMEM_PAN(" 1/2/4 ", 10, "fecha"), "01-02-2004");
    // With a length of 0 the text is only trimmed, where 10 gave the formatted date.
    EXPECT_EQ(F::str_stringMEM_PAN(" 1/2/4 ", 0, "FECHA"), "1/2/4");
    EXPECT_EQ(F::str_stringMEM_PAN("9:5:7", 8, "HORA"), "09:05:07");
    EXPECT_EQ(F::str_stringMEM_PAN("ABCDEF", 3, ""), "ABC");

    // With relleno the number is filled with zeros to the length and loses its sign, so -5 in 4
    // places is "0005". A number that is too long keeps its first digits: 12345 in 3 gives "123".
    // A length of 0 or -1 sets no limit, and without relleno a short number is not widened.
    struct {
        int32_t valor, longitud;
        bool cero, miles, relleno;
        const char* texto;
    } casos[] = {
        {-5, 4, false, false, true, "0005"},
        {12345, 3, false, false, true, "123"},
        {0, 0, true, false, false, "0"},
        {0, 0, false, false, false, ""},
        {1234567, 0, false, true, false, "1.234.567"},
        {-1234, -1, false, true, false, "-1.234"},
        {42, 5, false, false, false, "42"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(F::str_longMEM_PAN(c.valor, c.longitud, c.cero, c.miles, c.relleno), c.texto) << c.valor;
}

TEST(Horas, SplitAndFormat) {
    // Only the colon separates, unlike in dates, so "7.45" becomes hour 745. A third colon is
    // dropped and its digits join the seconds.
    struct {
        const char* texto;
        int32_t h, m, s;
    } partes[] = {{"14:30", 14, 30, 0}, {"7.45", 745, 0, 0}, {"1:2:3:4", 1, 2, 34}, {"", 0, 0, 0}};
    for (const auto& c : partes) {
        int32_t h = -1, m = -1, s = -1;
        F::SepararHora(c.texto, h, m, s);
        EXPECT_EQ(h, c.h) << c.texto;
        EXPECT_EQ(m, c.m) << c.texto;
        EXPECT_EQ(s, c.s) << c.texto;
    }
    // Hours end at 23, minutes and seconds at 59. Missing parts count 0, so "12" gives "12:00:00",
    // but a blank text stays empty and does not become midnight.
    struct {
        const char *texto, *resultado;
    } casos[] = {{"23:59:59", "23:59:59"}, {"24:00:00", ""},  {"12:60:00", ""}, {"12:00:60", ""}, {"  ", ""},
                 {"9:5:7", "09:05:07"},    {"12", "12:00:00"}};
    for (const auto& c : casos) EXPECT_EQ(F::strHoraFormateada(c.texto), c.resultado) << c.texto;
}

TEST(VaciarColeccion, RemovesEverythingAndLeavesNothingAlone) {
    auto col = rt::Items({"a", "b", "c"});
    WMZ_COL::VaciarColeccion(col);
    EXPECT_EQ(col->Count(), 0);
    // A null pointer is accepted and stays null; no empty collection is created for it.
    rt::CollectionPtr ninguna;
    WMZ_COL::VaciarColeccion(ninguna);
    EXPECT_FALSE(ninguna);
}

}  // namespace
