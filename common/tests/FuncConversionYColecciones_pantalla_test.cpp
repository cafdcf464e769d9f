// The conversions of the screens' value transfer: memory to screen, screen to
// memory, and the round trip of every memory type through its screen text.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/FuncConversionYColecciones.h"
#include "rt/currency.h"
#include "rt/variant.h"
#include "test_support.h"

namespace F = FuncConversionYColecciones;

namespace {

// The parse result is used without a check, so the literals must be valid numbers written with a
// point.
rt::Currency Cur(const char* texto) {
    return *rt::Currency::Parse(texto, '.');
}

// The settings of one field format as the value transfer hands them over.
struct Formato {
    // A length of 0 sets no limit: 1234567 is then shown whole.
    int32_t longitud = 0;
    int32_t decimales = 0;
    bool mostrarCero = false;
    bool codigo = false;
    bool miles = false;
    const char* generico = "";
    bool cerosIzq = false;
    bool cerosDer = false;
    // This flag and the next matter only for reading; MemPan does not pass them on.
    bool puntoComa = false;
    bool signo = true;
};

std::string MemPan(const rt::Variant& v, const Formato& f) {
    return F::strMEM_PAN_Extendida(v, f.longitud, f.decimales, f.mostrarCero, f.codigo, f.miles, f.generico,
                                   f.cerosIzq, f.cerosDer);
}

// The text is taken by value because the conversion may rewrite its argument. Tests of what
// remains in the text call the function directly.
rt::Variant PanMem(std::string texto, const char* tipo, const Formato& f) {
    return F::varPAN_MEM_Extendida(texto, tipo, f.longitud, f.decimales, f.generico, f.puntoComa, f.signo);
}

// Zero is shown empty unless asked for. Grouping moves the minus behind the number, even in "123-"
// where no separator is needed.
TEST(PantallaEntero, WholeNumbersAndCodes) {
    struct Caso {
        int32_t valor;
        int32_t longitud;
        // The fill flags follow the order of str_longMEM_PAN_Extendida, right before left;
        // strMEM_PAN_Extendida takes them left before right.
        bool cero, miles, codigo, cerosDer, cerosIzq;
        const char* texto;
    };
    // For codes with a length, the digits are filled or cut to it and the sign is lost: -42 with 5
    // gives "00042", and 123456 with 4 gives "1234". With both fills set, the left one wins.
    // Filling comes before grouping, so 42 with 6 gives "000.042". A length of 0 or below leaves
    // the sign in place.
    const Caso casos[] = {
        {1234567, 0, false, true, false, false, false, "1.234.567"},
        {1234567, 0, false, false, false, false, false, "1234567"},
        {0, 0, false, false, false, false, false, ""},
        {0, 0, true, false, false, false, false, "0"},
        {0, 3, true, false, true, false, true, "000"},
        {42, 5, false, false, true, false, true, "00042"},
        {42, 5, false, false, true, true, false, "42000"},
        {42, 5, false, false, true, true, true, "00042"},
        {-42, 5, false, false, true, false, true, "00042"},
        {-42, 0, false, false, true, false, true, "-42"},
        {123456, 4, false, false, true, false, false, "1234"},
        {-1234, 0, false, true, false, false, false, "1.234-"},
        {-123, 0, false, true, false, false, false, "123-"},
        {-42, 0, false, true, true, false, true, "42-"},
        {42, 6, false, true, true, false, true, "000.042"},
        {-5, -3, true, false, true, false, true, "-5"},
        // The smallest 32-bit number as a code: its absolute value needs 64 bits.
        {std::numeric_limits<int32_t>::min(), 12, false, false, true, false, true, "002147483648"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(F::str_longMEM_PAN_Extendida(c.valor, c.longitud, c.cero, c.miles, c.codigo, c.cerosDer,
                                               c.cerosIzq),
                  c.texto)
            << c.valor << " longitud " << c.longitud;
    }
    // Checked once for the whole table: no row may have shown an error box. The test does not
    // clear the boxes, so it counts on starting with none.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// The generic name selects dates and times, with its case and outer blanks ignored. "010204"
// becomes "01-02-2004" and a month 13 gives an empty text, but with length 0 the date stays as
// written, only trimmed.
TEST(PantallaTexto, TextsDatesTimesAndCodes) {
    struct Caso {
        const char* valor;
        int32_t longitud;
        const char* generico;
        bool codigo, cerosDer, cerosIzq;
        const char* texto;
    };
    // Unlike whole numbers, a text code with both fills gets the missing zeros on each side: "123"
    // with 6 gives "000123000". Codes with a letter are not filled, and without the code flag the
    // fills do nothing. Lengths count characters and not bytes, and the text is trimmed again
    // after the cut, so "ABC DEF" with 4 gives "ABC".
    const Caso casos[] = {
        {"  AB  ", 0, "", false, false, false, "AB"},
        {"  AB  ", 1, "", false, false, false, "A"},
        {"ABC DEF", 4, "", false, false, false, "ABC"},
        {"123", 6, "CODIGO", true, true, true, "000123000"},
        {"123", 6, "", true, false, true, "000123"},
        {"12A", 6, "", true, true, true, "12A"},
        {"123", 6, "", false, true, true, "123"},
        {"010204", 10, "FECHA", false, false, false, "01-02-2004"},
        {"1/2/04", 10, " fecha ", false, false, false, "01-02-2004"},
        {"31/13/2004", 10, "FECHA", false, false, false, ""},
        {" 010204 ", 0, "FECHA", false, false, false, "010204"},
        {"9:5", 8, "HORA", false, false, false, "09:05:00"},
        {"Peña Ñúñez", 4, "TEXTO", false, false, false, "Peña"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(
            F::str_stringMEM_PAN_Extendida(c.valor, c.longitud, c.generico, c.codigo, c.cerosDer, c.cerosIzq),
            c.texto)
            << c.valor;
    }
}

TEST(PantallaValor, MemoryValuesByTheirType) {
    Formato importe;
    importe.decimales = 2;
    importe.miles = true;
    EXPECT_EQ(MemPan(Cur("1234.5"), importe), "1.234,50");
    importe.decimales = 0;
    // Amounts round to the decimals of the format, and halves go away from zero: 1234.5 becomes
    // 1.235 here and -0.005 becomes -0,01 below.
    EXPECT_EQ(MemPan(Cur("1234.5"), importe), "1.235");
    Formato simple;
    simple.decimales = 2;
    EXPECT_EQ(MemPan(Cur("-0.005"), simple), "-0,01");
    EXPECT_EQ(MemPan(Cur("0"), simple), "");
    // Length, code flag and zero fill do not apply to amounts.
    Formato codigo;
    codigo.decimales = 2;
    codigo.longitud = 8;
    codigo.codigo = true;
    codigo.cerosIzq = true;
    EXPECT_EQ(MemPan(Cur("12.5"), codigo), "12,50");
    EXPECT_EQ(MemPan(true, simple), "S");
    EXPECT_EQ(MemPan(false, simple), "N");
    // The same format that leaves the amount above unfilled fills a whole number and a text of
    // digits to eight places.
    EXPECT_EQ(MemPan(int32_t{42}, codigo), "00000042");
    EXPECT_EQ(MemPan(std::string("42"), codigo), "00000042");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // Types the screens do not hold: a box naming the type code, and "".
    for (const auto& [valor, tipo] : std::vector<std::pair<rt::Variant, std::string>>{
             {rt::Variant(), "0"}, {rt::Variant(int16_t{3}), "2"}, {rt::Variant(2.5), "5"}}) {
        // Cleared for each value, so the single box counted below belongs to this one. A 16-bit
        // number is refused too, although a 32-bit one is shown.
        dpx::test::Boxes()->Clear();
        EXPECT_EQ(MemPan(valor, simple), "");
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Variable de tipo no tratable '" + tipo + "'");
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "QJ03604_GESPAN");
    }
}

// Each row checks two results: the value answered and the text left in the argument, which the
// conversion trims and may rewrite.
TEST(PantallaAMemoria, AmountsWholeNumbersTextsAndFlags) {
    struct Caso {
        const char* texto;
        const char* tipo;
        Formato formato;
        rt::Variant valor;
        // The text after the call. " 12.5 " read with puntoComa is left as "12,5", while "2,345"
        // stays as typed although its value is rounded to 2.35.
        const char* textoQueda;
    };
    Formato dosDecimales;
    dosDecimales.decimales = 2;
    Formato puntoComa = dosDecimales;
    puntoComa.puntoComa = true;
    Formato sinSigno = dosDecimales;
    // Where no sign is allowed, a negative number reads as 0 and not as its absolute value.
    sinSigno.signo = false;
    Formato cinco;
    // The length cuts the value but not the text left behind: "texto" is answered while "texto
    // largo" remains.
    cinco.longitud = 5;
    Formato hora = cinco;
    hora.generico = "HORA";
    // For amounts a point is grouping unless puntoComa is set and it is the only separator: "12.5"
    // gives 125 without the flag and 12.5 with it, while "1.234.5" gives 12345 even with it. For
    // whole numbers a point groups only when three digits follow, so "1.234" is 1234 but "12.34"
    // is 12. Halves go to the even number: "2.5" gives 2 and "3.5" gives 4. Flags are true for "S"
    // in either case and false for anything else.
    const Caso casos[] = {
        {"1.234,56", "CUR", dosDecimales, Cur("1234.56"), "1.234,56"},
        {"2,345", "CUR", dosDecimales, Cur("2.35"), "2,345"},
        {"", "CUR", dosDecimales, Cur("0"), ""},
        {" 12.5 ", "CUR", puntoComa, Cur("12.5"), "12,5"},
        {"12.5", "CUR", dosDecimales, Cur("125"), "12.5"},
        {"1.234.5", "CUR", puntoComa, Cur("12345"), "1.234.5"},
        {"12,5", "CUR", puntoComa, Cur("12.5"), "12,5"},
        {"-3", "CUR", sinSigno, Cur("0"), "-3"},
        {"-3", "CUR", dosDecimales, Cur("-3"), "-3"},
        {"1234", "LNG", dosDecimales, int32_t{1234}, "1234"},
        {"abc", "LNG", dosDecimales, int32_t{0}, "abc"},
        {"-7", "LNG", sinSigno, int32_t{0}, "-7"},
        {"-7", "LNG", dosDecimales, int32_t{-7}, "-7"},
        {"2,5", "LNG", dosDecimales, int32_t{2}, "2,5"},
        {"2.5", "LNG", dosDecimales, int32_t{2}, "2.5"},
        {"3.5", "LNG", dosDecimales, int32_t{4}, "3.5"},
        // Whole numbers written with thousands separators read as shown.
        {"1.234", "LNG", dosDecimales, int32_t{1234}, "1.234"},
        {"1.234-", "LNG", dosDecimales, int32_t{-1234}, "1.234-"},
        {"-1.234.567", "LNG", dosDecimales, int32_t{-1234567}, "-1.234.567"},
        {"123-", "LNG", dosDecimales, int32_t{-123}, "123-"},
        {"1.234-", "LNG", sinSigno, int32_t{0}, "1.234-"},
        {"12.34", "LNG", dosDecimales, int32_t{12}, "12.34"},
        {"1.2345", "LNG", dosDecimales, int32_t{1}, "1.2345"},
        {"  texto largo  ", "STR", cinco, std::string("texto"), "texto largo"},
        {"9:5", "STR", hora, std::string("09:05:00"), "9:5"},
        {"25:00", "STR", hora, std::string(""), "25:00"},
        {"s", "BOO", dosDecimales, true, "s"},
        {" S ", "bOo ", dosDecimales, true, "S"},
        {"N", "BOO", dosDecimales, false, "N"},
        {"X", "BOO", dosDecimales, false, "X"},
        {"", "BOO", dosDecimales, false, ""},
    };
    for (const auto& c : casos) {
        // A fresh copy for each row, since the call changes it.
        std::string texto = c.texto;
        const rt::Variant v =
            F::varPAN_MEM_Extendida(texto, c.tipo, c.formato.longitud, c.formato.decimales,
                                    c.formato.generico, c.formato.puntoComa, c.formato.signo);
        EXPECT_TRUE(v.SameAs(c.valor)) << c.tipo << " '" << c.texto << "' -> " << v.ToStr();
        EXPECT_EQ(texto, c.textoQueda) << c.texto;
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// An unknown type shows a box but still answers the trimmed text. Whole numbers outside 32 bits
// show a box and answer 0.
TEST(PantallaAMemoria, UnknownTypesAndNumbersBeyondThirtyTwoBits) {
    std::string texto = "  algo ";
    const rt::Variant v = F::varPAN_MEM_Extendida(texto, "XYZ", 0, 0, "", false, true);
    EXPECT_TRUE(v.SameAs(std::string("algo")));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, "Variable de tipo no tratable 'XYZ'");

    // The first is one above the largest 32-bit number; the second is the same with grouping, and
    // the third is out of range on the negative side.
    for (const char* grande : {"2147483648", "2.147.483.648", "9.999.999.999-"}) {
        dpx::test::Boxes()->Clear();
        EXPECT_EQ(F::lngPAN_MEM(grande), 0) << grande;
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << grande;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "PAN->MEM (long)");
    }
    dpx::test::Boxes()->Clear();
    // 2147483648 fits in 32 bits only as a negative number, so the trailing minus has to count
    // before the range is checked.
    EXPECT_EQ(F::lngPAN_MEM("2.147.483.648-"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(PantallaAMemoria, PointAsDecimalSeparatorAndDigitTest) {
    // The point becomes a comma only when it is the single separator: "1.2,5" and "1.2.3" stay as
    // they are.
    const std::pair<const char*, const char*> puntos[] = {
        {"12.5", "12,5"}, {"1,5", "1,5"}, {"1.2,5", "1.2,5"}, {"1.2.3", "1.2.3"}, {"125", "125"}, {"", ""}};
    for (const auto& [entrada, salida] : puntos)
        EXPECT_EQ(F::strConversionPuntoSeparadorDecimal(entrada), salida);
    // An empty text counts as all digits, so callers that need a number must test for it
    // themselves.
    EXPECT_TRUE(F::booTodoNumeros(""));
    EXPECT_TRUE(F::booTodoNumeros("0123"));
    EXPECT_FALSE(F::booTodoNumeros("12 3"));
    // Digits of other scripts do not count, only "0" to "9".
    EXPECT_FALSE(F::booTodoNumeros("١٢"));
}

// Every value a screen shows reads back as the value it came from, whatever
// its memory type and format: accepting an untouched screen changes nothing.
TEST(PantallaIdaYVuelta, EveryTypeAndFormatReadsBackUnchanged) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        Formato formato;
        // Values must fit their format to come back: a code with a length loses its sign and extra
        // digits, and an amount is rounded to its decimals.
        std::vector<rt::Variant> valores;
    };
    Formato numero;  // NUMERO, thousands, sign allowed
    numero.miles = true;
    numero.mostrarCero = true;
    // Leaves mostrarCero off, so zero is shown as an empty text and must still read back as 0.
    Formato numeroSimple;
    Formato codigo;  // CODIGO of five digits, zeros on the left
    codigo.longitud = 5;
    codigo.codigo = true;
    codigo.cerosIzq = true;
    codigo.generico = "CODIGO";
    // 48001 is shown as "48.001", and reading must take that point as grouping and not as a
    // decimal separator.
    Formato codigoMiles = codigo;
    codigoMiles.miles = true;
    Formato importe;  // IMPORTE, two decimals, thousands
    importe.longitud = 21;
    importe.decimales = 2;
    importe.miles = true;
    Formato porcentaje;  // NUMERO with two decimals, "." read as ","
    porcentaje.longitud = 7;
    porcentaje.decimales = 2;
    porcentaje.puntoComa = true;
    Formato cuatro = porcentaje;
    // Four decimals are all that Currency holds, so 0.0001 is the smallest amount that can make
    // the trip.
    cuatro.decimales = 4;
    Formato texto;
    texto.longitud = 40;
    texto.generico = "TEXTO";
    Formato fecha;
    fecha.longitud = 10;
    fecha.generico = "FECHA";
    Formato hora;
    hora.longitud = 8;
    hora.generico = "HORA";
    // The same format as codigo, used with text values: "00042" must keep its zeros, and "A1" must
    // come back without any.
    Formato codigoTexto = codigo;
    const int32_t minimo = std::numeric_limits<int32_t>::min();
    const int32_t maximo = std::numeric_limits<int32_t>::max();
    // The 32-bit limits check that grouping, the trailing minus and the range test agree at both
    // ends. Dates and times are listed in the full form that the conversions produce, since a
    // shorter one would come back changed.
    const Caso casos[] = {
        {"NUMERO con miles",
         "LNG",
         numero,
         {int32_t{0}, int32_t{7}, int32_t{-7}, int32_t{999}, int32_t{1000}, int32_t{-1234}, int32_t{1234567},
          int32_t{-100000}, maximo, minimo}},
        {"NUMERO", "LNG", numeroSimple, {int32_t{0}, int32_t{-1234}, int32_t{1234567}, maximo, minimo}},
        {"CODIGO", "LNG", codigo, {int32_t{0}, int32_t{1}, int32_t{1001}, int32_t{99999}}},
        {"CODIGO con miles", "LNG", codigoMiles, {int32_t{0}, int32_t{42}, int32_t{48001}}},
        {"IMPORTE",
         "CUR",
         importe,
         {Cur("0"), Cur("0.01"), Cur("-0.01"), Cur("1234.56"), Cur("-1234.5"), Cur("999999999999.99")}},
        {"PORCENTAJE", "CUR", porcentaje, {Cur("0"), Cur("12.5"), Cur("100"), Cur("-3.75")}},
        {"cuatro decimales", "CUR", cuatro, {Cur("0.0001"), Cur("-12.3456")}},
        {"TEXTO", "STR", texto, {std::string(""), std::string("Peña, S.L."), std::string("a  b")}},
        {"FECHA", "STR", fecha, {std::string(""), std::string("29-02-2004"), std::string("31-12-1999")}},
        {"HORA", "STR", hora, {std::string(""), std::string("00:00:00"), std::string("23:59:59")}},
        {"CODIGO de texto", "STR", codigoTexto, {std::string("00042"), std::string("A1")}},
        {"MARCA", "BOO", numeroSimple, {true, false}},
    };
    for (const auto& c : casos) {
        for (const auto& valor : c.valores) {
            const std::string pantalla = MemPan(valor, c.formato);
            // The screen text goes back untouched and with the same format, as when a user accepts
            // a screen without typing.
            const rt::Variant vuelta = PanMem(pantalla, c.tipo, c.formato);
            EXPECT_TRUE(vuelta.SameAs(valor))
                << c.nombre << ": " << valor.ToStr() << " -> '" << pantalla << "' -> " << vuelta.ToStr();
        }
    }
    // A value could come back right and still have shown an error on the way, so the boxes are
    // checked as well.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
