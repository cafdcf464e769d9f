// Loading a field format from its row: what each generic kind reads, the
// fixed values it sets, and the reports of rows that do not fit.
#include "gespan/clsFormato.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rt/collection.h"
#include "rt/strings.h"
#include "test_support.h"

namespace {

// These are the names of the format table's seventeen columns, and Fila walks this list instead of
// the map it is given. A test can therefore only set a column that is named here.
const char* const kColumnas[] = {"FORMATO",     "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO",
                                 "LONGITUD",    "DECIMALES",        "CEROS_IZQUIERDA",   "CEROS_DERECHA",
                                 "MAYUSCULAS",  "MOSTRAR_CERO",     "PUNTO_COMA",        "CUALQUIER_CARACTER",
                                 "ALFABETICOS", "DIGITOS",          "ESPACIOS",          "OTROS_CARACTERES",
                                 "PROHIBIDOS"};

// A format row with every column blank but those given.
rt::CollectionPtr Fila(const std::map<std::string, std::string>& valores) {
    // Each call builds a new collection, so a test may remove or change columns without touching
    // another test's row.
    rt::CollectionPtr fila = rt::Collection::New();
    for (const char* c : kColumnas) {
        // The look-up goes from column to value. A key in valores that is not in kColumnas is
        // never visited, so a misspelt column name in a test raises no error and the real column
        // simply stays blank.
        auto it = valores.find(c);
        fila->Add(it == valores.end() ? std::string() : it->second, c);
    }
    return fila;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and can't be used in a
// function that returns one. After a failed load the format is still handed back, as far as it was
// filled.
gespan::clsFormato Cargar(const std::map<std::string, std::string>& valores) {
    gespan::clsFormato f;
    EXPECT_TRUE(f.booCargar(Fila(valores)));
    return f;
}

// Each case gives a length and decimals that the kind may read, replace or ignore, so the expected
// pair shows which of the three happens.
TEST(Formato, EachGenericKindReadsItsOwnColumns) {
    struct Caso {
        const char* nombre;
        std::map<std::string, std::string> fila;
        int32_t longitud;
        int32_t decimales;
    };
    // FECHA and HORA fix the length at 10 and 8 whatever the row says. IMPORTE fixes the decimals
    // at 2 and turns a blank or 0 length into 21, but -3 becomes 0. Halves go to the even
    // neighbour: 5.5 gives 6 and 2.5 gives 2. Text that is no number gives 0, and TEXTO reads
    // neither column.
    const Caso casos[] = {
        {"fecha", {{"FORMATO_GENERICO", "FECHA"}, {"LONGITUD", "25"}, {"DECIMALES", "3"}}, 10, 0},
        {"hora", {{"FORMATO_GENERICO", "HORA"}, {"LONGITUD", "25"}}, 8, 0},
        {"importe en blanco", {{"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", ""}, {"DECIMALES", "4"}}, 21, 2},
        {"importe 0", {{"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "0"}}, 21, 2},
        {"importe negativo", {{"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "-3"}}, 0, 2},
        {"numero abc", {{"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "abc"}, {"DECIMALES", "2"}}, 0, 2},
        {"numero entre blancos", {{"FORMATO_GENERICO", " numero "}, {"LONGITUD", " 12 "}}, 12, 0},
        {"codigo", {{"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", "5.5"}, {"DECIMALES", "2.5"}}, 6, 2},
        {"texto", {{"FORMATO_GENERICO", "TEXTO"}, {"LONGITUD", "30"}, {"DECIMALES", "3"}}, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const gespan::clsFormato f = Cargar(c.fila);
        EXPECT_EQ(f.lngLongitud, c.longitud);
        EXPECT_EQ(f.lngDecimales, c.decimales);
        // No row fills this field. It stays 0 until a format is completed from a property
        // definition.
        EXPECT_EQ(f.lngNumeroMaximoDigitos, 0);
    }
    // Only the first 20 characters of a whole number count.
    EXPECT_EQ(Cargar({{"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "00000000000000000012999"}}).lngLongitud,
              12);
    // Odd lengths such as "abc" or "-3" are taken without any message. The count also relies on no
    // box being left over from an earlier test.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Outer blanks go and case is levelled, while inner characters such as the underscore stay. The
// stored kind is the upper-case form, whatever the table holds.
TEST(Formato, NameAndKindAreTrimmedAndUpperCased) {
    const gespan::clsFormato f = Cargar({{"FORMATO", " importe_2 "}, {"FORMATO_GENERICO", "Importe"}});
    EXPECT_EQ(f.strFormato, "IMPORTE_2");
    EXPECT_EQ(f.strFormatoGenerico, "IMPORTE");
}

// A column counts as yes for S or X in either case, for a number other than 0, and for the words
// true and Verdadero. The rest of the cases read as no, including "SI" and "Y", which are easy to
// mistake for a yes.
TEST(Formato, YesNoColumns) {
    struct Caso {
        const char* valor;
        bool si;
    };
    const Caso casos[] = {{" x ", true}, {"s", true},  {"S", true},        {"n", false}, {"", false},
                          {"1", true},   {"-1", true}, {"true", true},     {"0", false}, {"false", false},
                          {"SI", false}, {"Y", false}, {"Verdadero", true}};
    for (const auto& c : casos) {
        const gespan::clsFormato f = Cargar({{"FORMATO_GENERICO", "CODIGO"}, {"CEROS_IZQUIERDA", c.valor}});
        EXPECT_EQ(f.booCerosIZQ, c.si) << "'" << c.valor << "'";
        // SIGNO is blank in this row, yet the sign stays allowed, because CODIGO does not read
        // that column and the field keeps its starting value of true.
        EXPECT_TRUE(f.booSigno);
    }
}

// Every setting is given the opposite of its starting value: "N" for SIGNO and CUALQUIER_CARACTER,
// which start as true, and "S" for the other marks. A field that changed was therefore read, and
// one that did not was ignored by that kind.
TEST(Formato, KindsReadOnlyTheirSettings) {
    const std::map<std::string, std::string> todo = {{"SEPARADORES_MILES", "S"}, {"SIGNO", "N"},
                                                     {"CEROS_IZQUIERDA", "S"},   {"CEROS_DERECHA", "S"},
                                                     {"MAYUSCULAS", "S"},        {"MOSTRAR_CERO", "S"},
                                                     {"PUNTO_COMA", "S"},        {"CUALQUIER_CARACTER", "N"},
                                                     {"ALFABETICOS", "S"},       {"DIGITOS", "S"},
                                                     {"ESPACIOS", "S"},          {"OTROS_CARACTERES", " -/ "},
                                                     {"PROHIBIDOS", " ;"}};
    auto con = [&](const char* generico) {
        auto fila = todo;
        fila["FORMATO_GENERICO"] = generico;
        return Cargar(fila);
    };
    const gespan::clsFormato importe = con("IMPORTE");
    EXPECT_TRUE(importe.booSeparadoresMiles && !importe.booSigno && importe.booPuntoComa &&
                importe.booMostrarCero);
    // The or-chain is false only if each term is, so this checks three columns that IMPORTE
    // ignores: left zeros, upper case and any character, the last staying true despite its "N".
    EXPECT_FALSE(importe.booCerosIZQ || importe.booMayusculas || !importe.booCualquierCaracter);

    const gespan::clsFormato numero = con("NUMERO");
    EXPECT_TRUE(numero.booSeparadoresMiles && !numero.booSigno && numero.booPuntoComa &&
                numero.booMostrarCero);
    EXPECT_FALSE(numero.booCerosDER || numero.booMayusculas);

    const gespan::clsFormato codigo = con("CODIGO");
    EXPECT_TRUE(codigo.booCerosIZQ && codigo.booCerosDER && codigo.booMostrarCero && codigo.booSigno);
    EXPECT_FALSE(codigo.booSeparadoresMiles || codigo.booPuntoComa);

    const gespan::clsFormato texto = con("TEXTO");
    // The "N" in CUALQUIER_CARACTER is what lets the character classes be read here; with "S" they
    // would be reported as a conflict and left unmarked.
    EXPECT_TRUE(texto.booMayusculas && !texto.booCualquierCaracter && texto.booAlfabeticos &&
                texto.booDigitos && texto.booEspacios && texto.booSigno);
    // OTROS_CARACTERES is trimmed, from " -/ " to "-/", but PROHIBIDOS is kept exactly as stored,
    // so its leading blank remains part of the value.
    EXPECT_EQ(texto.strOtrosCaracteres, "-/");
    EXPECT_EQ(texto.strProhibidos, " ;");
    EXPECT_FALSE(texto.booSeparadoresMiles || texto.booMostrarCero);

    const gespan::clsFormato fecha = con("FECHA");
    // A date takes none of the marks in the row, so both fields that start as true survive their
    // "N".
    EXPECT_TRUE(fecha.booSigno && fecha.booCualquierCaracter && !fecha.booMayusculas &&
                !fecha.booMostrarCero);
    // Values in columns that a kind does not use are passed over without a message.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(Formato, ReportsWithoutFailing) {
    // Any character together with a character class: one box, the classes
    // stay unmarked, PROHIBIDOS still read.
    gespan::clsFormato texto;
    EXPECT_TRUE(texto.booCargar(Fila({{"FORMATO", "txt"},
                                      {"FORMATO_GENERICO", "TEXTO"},
                                      {"CUALQUIER_CARACTER", "S"},
                                      {"DIGITOS", "S"},
                                      {"PROHIBIDOS", "#"}})));
    // An ASSERT, so that Last() is not asked for a box when none was shown.
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Formato");
    // The name appears as 'TXT' although the row holds "txt", so FORMATO must be read and
    // upper-cased before the conflict is checked.
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "Error al cargar el formato de pantalla 'TXT'\r\nEn un campo del tipo 'TEXTO' si ha marcado la "
              "opción "
              "'Cualquier Caracter', no puede utilizar ninguna de las siguientes opciones: 'Alfabetico', "
              "'Digitos', "
              "'Espacios', 'Otros Caracteres'.");
    EXPECT_TRUE(texto.booCualquierCaracter);
    EXPECT_FALSE(texto.booDigitos);
    EXPECT_EQ(texto.strProhibidos, "#");

    // Other characters alone are a conflict too.
    dpx::test::Boxes()->Clear();
    Cargar({{"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"OTROS_CARACTERES", " - "}});
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);

    // An unknown kind and a blank one take the same path: one box, a load that still returns true,
    // and a LONGITUD of 7 that is not read, which leaves the length at 0.
    for (const char* generico : {" moneda ", ""}) {
        dpx::test::Boxes()->Clear();
        gespan::clsFormato f;
        EXPECT_TRUE(f.booCargar(Fila({{"FORMATO_GENERICO", generico}, {"LONGITUD", "7"}})));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
        EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Formatos");
        EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
                  "Formato Genérico desconocido: '" + rt::UCase(rt::Trim(generico)) + "'");
        EXPECT_EQ(f.lngLongitud, 0);
    }
}

TEST(Formato, AMissingColumnFailsTheLoadAndKeepsItsField) {
    rt::CollectionPtr fila = Fila({{"FORMATO", "IMP"}, {"FORMATO_GENERICO", "IMPORTE"}, {"SIGNO", "N"}});
    // Only this column is taken away, so the single box can come from nothing else.
    fila->Remove("LONGITUD");
    gespan::clsFormato f;
    EXPECT_FALSE(f.booCargar(fila));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar");
    // 21 is also what IMPORTE gives for a blank length, so the failed read leaves a usable value
    // behind.
    EXPECT_EQ(f.lngLongitud, 21);
    EXPECT_FALSE(f.booSigno);  // the columns after it are still read
    EXPECT_EQ(f.lngDecimales, 2);

    dpx::test::Boxes()->Clear();
    gespan::clsFormato sinFila;
    EXPECT_FALSE(sinFila.booCargar(nullptr));
    // FORMATO and FORMATO_GENERICO cannot be read, and the blank kind is unknown.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 3u);
}

}  // namespace
