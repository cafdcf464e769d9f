// Relation tables: what a file loads into, every message of the loader, and
// the installed tables.
#include <gtest/gtest.h>

#include <map>

#include "common/FuncConversionYColecciones.h"
#include "rt/collection.h"
#include "rt/error.h"
#include "rt/files.h"
#include "test_support.h"

namespace F = FuncConversionYColecciones;

namespace {

using Entradas = std::map<std::string, std::vector<std::string>>;

// Each item goes through rt::CStr in collection order, so a comparison with a vector also checks
// the order of the parts or related boxes.
std::vector<std::string> Textos(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (const auto& v : *c) out.push_back(rt::CStr(v));
    return out;
}

// The entries of a loaded table by box; "RELACION" gives the list.
Entradas Contenido(const rt::CollectionPtr& tabla) {
    Entradas e;
    // Positions count from 1. The map compares keys exactly, so the lower-case file among the
    // cases passes only if the loaded keys come out in upper case. The order of the keys in the
    // table is not checked, only the order inside each list.
    for (int32_t i = 1; i <= tabla->Count(); ++i) e[tabla->KeyAt(i)] = Textos(tabla->ColAt(i));
    return e;
}

// Variables of two fields that the loader must accept ahead of the lines under test. They are
// optional: the tests that write a file without them get as far as LISTA just the same.
const char* const kCabecera = "MODELO|036\r\nTITULO|Prueba\r\nDESCRIPCION|Casillas\r\n";
// The rest of the prompt is the path with its closing quote, a blank line, the faulty line,
// another blank line and the message.
const std::string kPrefijo = "Error en la carga del fichero '";

// Filled by position, with defaults at the end. A case that loads stops after entradas; a case
// with another title has to give linea and mensaje as empty texts to reach titulo, and those two
// are then not compared.
struct Caso {
    const char* que;
    std::string texto;  // the file's lines, CR LF between them
    bool carga;
    Entradas entradas;       // when it loads
    std::string linea = {};    // the line a box quotes
    std::string mensaje = {};  // the text after the quoted line
    // Also picks the checks: the default title expects an exclamation icon and the whole prompt,
    // another title expects an information icon and leaves the prompt unchecked.
    std::string titulo = "Compilación";
};

TEST(TablaRelaciones, WhatAFileLoadsAndWhatItRefuses) {
    // One record relates A to B and C. A normal load leaves B and C with empty lists; a symmetric
    // one also puts A into each of them. Every box of LISTA has an entry even with no record of
    // its own, so the table holds four entries, counting the list.
    const std::string normal = "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|2|B|C\r\n";
    // In the symmetric lower-case file the empty name between two commas is dropped, so three
    // names match PARTIDAS|3. There a|1|b gives A-B and B-A, then c|1|a gives C-A and A-C, which
    // leaves A with B, C in that order. Quoted lines are expected in upper case. The count 40000
    // is above 32767, the top of a signed 16-bit number, so it ends in the general box and not in
    // the message about counts that differ.
    const Caso casos[] = {
        {"normal load", normal, true, {{"RELACION", {"A", "B", "C"}}, {"A", {"B", "C"}}, {"B", {}}, {"C", {}}}},
        {"explicit NORMAL", "CARGA|NORMAL\r\n" + normal, true,
         {{"RELACION", {"A", "B", "C"}}, {"A", {"B", "C"}}, {"B", {}}, {"C", {}}}},
        {"symmetric load", "CARGA|SIMETRICA\r\n" + normal, true,
         {{"RELACION", {"A", "B", "C"}}, {"A", {"B", "C"}}, {"B", {"A"}}, {"C", {"A"}}}},
        {"any case, indented with blanks, comments and empty lines",
         "; a comment\r\n\r\n  carga | simetrica  \r\n   ;another\r\npartidas|3\r\n lista | a , b ,, c \r\n\r\n"
         "a | 1 | b\r\nc|1|a\r\n",
         true, {{"RELACION", {"A", "B", "C"}}, {"A", {"B", "C"}}, {"B", {"A"}}, {"C", {"A"}}}},
        {"records accumulate; N of 0 adds nothing; a trailing bar adds no field",
         "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|1|B|\r\nA|1|C\r\nB|0\r\n", true,
         {{"RELACION", {"A", "B", "C"}}, {"A", {"B", "C"}}, {"B", {}}, {"C", {}}}},
        {"screen names are boxes of the list too", "PARTIDAS|3\r\nLISTA|IRPF_1,IVA_1,F_IRPF\r\nIRPF_1|1|F_IRPF\r\n",
         true, {{"RELACION", {"IRPF_1", "IVA_1", "F_IRPF"}}, {"IRPF_1", {"F_IRPF"}}, {"IVA_1", {}}, {"F_IRPF", {}}}},
        {"a variable line of one field", "[VARIABLES]\r\n" + normal, false, {}, "[VARIABLES]",
         "Número de secciones incorrecto en la sección [VARIABLES]"},
        {"a comment indented with a tab is a line", "\t; note\r\n" + normal, false, {}, "\t; NOTE",
         "Número de secciones incorrecto en la sección [VARIABLES]"},
        {"a wrong CARGA", "CARGA|DOBLE\r\n" + normal, false, {}, "CARGA|DOBLE",
         "Valor incorrecto para la variable CARGA, debe NORMAL ó SIMETRICA"},
        {"PARTIDAS of 1", "PARTIDAS|1\r\nLISTA|A\r\n", false, {}, "PARTIDAS|1",
         "Valor incorrecto para la variable PARTIDAS, debe un valor mayor que 1"},
        {"PARTIDAS without a number", "PARTIDAS|X\r\nLISTA|A,B\r\n", false, {}, "PARTIDAS|X",
         "Valor incorrecto para la variable PARTIDAS, debe un valor mayor que 1"},
        {"a list longer than PARTIDAS", "PARTIDAS|2\r\nLISTA|A,B,C\r\n", false, {}, "LISTA|A,B,C",
         "No coincide el número de partidas declarado en la variable PARTIDAS, con el número de partidas "
         "declaradas en la lista."},
        {"LISTA without PARTIDAS", "LISTA|A,B\r\n", false, {}, "LISTA|A,B",
         "No coincide el número de partidas declarado en la variable PARTIDAS, con el número de partidas "
         "declaradas en la lista."},
        {"an unknown variable", "AUTOR|X\r\n" + normal, false, {}, "AUTOR|X",
         "Variable no tratable en la sección VARIABLES: 'AUTOR'."},
        {"a CARGA after LISTA is a record", normal + "CARGA|SIMETRICA\r\n", false, {}, "CARGA|SIMETRICA",
         "No existe la partida 'CARGA' en la lista de partidas declaradas."},
        {"a record of one field", normal + "A\r\n", false, {}, "A", "Número de secciones incorrecto en la sección [TABLA]"},
        {"fewer related boxes than N", "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|2|B\r\n", false, {}, "A|2|B",
         "El número de partidas declarado en la linea de la tabla no coincide con el declarado."},
        {"more related boxes than N", "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|1|B|C\r\n", false, {}, "A|1|B|C",
         "El número de partidas declarado en la linea de la tabla no coincide con el declarado."},
        {"a related box not in the list", "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|2|X|C\r\n", false, {}, "A|2|X|C",
         "No existe la partida 'X' en la lista de partidas declaradas."},
        // The key of the list is no box: a record about it, or relating it,
        // would otherwise write into the list itself.
        {"the list's key as a record's box", "PARTIDAS|2\r\nLISTA|A,B\r\nRELACION|1|A\r\n", false, {},
         "RELACION|1|A", "No existe la partida 'RELACION' en la lista de partidas declaradas."},
        {"the list's key as a related box", "CARGA|SIMETRICA\r\nPARTIDAS|2\r\nLISTA|A,B\r\nA|1|RELACION\r\n", false,
         {}, "A|1|RELACION", "No existe la partida 'RELACION' en la lista de partidas declaradas."},
        {"a related box twice", "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|1|B\r\nA|1|B\r\n", false, {}, "", "",
         "Carga Tabla Relaciones"},
        {"a pair in both directions when symmetric", "CARGA|SIMETRICA\r\nPARTIDAS|2\r\nLISTA|A,B\r\nA|1|B\r\nB|1|A\r\n",
         false, {}, "", "", "Carga Tabla Relaciones"},
        {"a box related to itself when symmetric", "CARGA|SIMETRICA\r\nPARTIDAS|2\r\nLISTA|A,B\r\nA|1|A\r\n", false,
         {}, "", "", "Carga Tabla Relaciones"},
        {"a box named like the list's key", "PARTIDAS|2\r\nLISTA|A,RELACION\r\n", false, {}, "", "",
         "Carga Tabla Relaciones"},
        {"a count beyond 16 bits", "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|40000|B\r\n", false, {}, "", "",
         "Carga Tabla Relaciones"},
    };
    for (const Caso& c : casos) {
        dpx::test::TempDir dir;
        const std::string ruta = dir.file("PRUEBA.TAB");
        dpx::test::WriteBytes(ruta, kCabecera + c.texto);
        // The recorder outlives each turn of the loop. Without this, front() would keep returning
        // the box of the first refused case.
        dpx::test::Boxes()->Clear();
        auto tablas = rt::Collection::New();
        // The table reaches tablas only through this call, so both its result and the content of
        // tablas are checked against carga.
        EXPECT_EQ(F::booAgregarTablaRelaciones(ruta, "KTI_036", tablas), c.carga) << c.que;
        if (c.carga) {
            EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << c.que;
            // An assertion and not an expectation, because the next line looks the table up by its
            // key. A failure here leaves the whole test, so later cases do not run.
            ASSERT_EQ(tablas->Count(), 1) << c.que;
            EXPECT_EQ(Contenido(tablas->Col("KTI_036")), c.entradas) << c.que;
            continue;
        }
        // Some faults come after the list and some records have been read; even then no
        // half-filled table may be added.
        EXPECT_EQ(tablas->Count(), 0) << c.que;
        // At least one and not exactly one, since a single faulty line can show several boxes. It
        // also guards front() against an empty list.
        ASSERT_GE(dpx::test::Boxes()->Count(), 1u) << c.que;
        const rt::MessageBoxRequest caja = dpx::test::Boxes()->Boxes().front();
        EXPECT_EQ(caja.title, c.titulo) << c.que;
        if (c.titulo == "Compilación") {
            EXPECT_EQ(caja.Icon(), rt::vbExclamation) << c.que;
            EXPECT_EQ(caja.prompt, kPrefijo + ruta + "'\r\n\r\n" + c.linea + "\r\n\r\n" + c.mensaje) << c.que;
        } else {
            EXPECT_EQ(caja.Icon(), rt::vbInformation) << c.que;
        }
    }
}

// Calls the loader directly, because booAgregarTablaRelaciones adds nothing on failure and would
// hide what had been read up to the fault.
TEST(TablaRelaciones, TheLoadEndsAtTheEndOfTheFirstFaultyLine) {
    dpx::test::TempDir dir;
    const std::string ruta = dir.file("PRUEBA.TAB");
    // The faulty line names two unknown boxes and still adds its good one;
    // the next faulty line is not read.
    dpx::test::WriteBytes(ruta, "PARTIDAS|3\r\nLISTA|A,B,C\r\nA|3|X|B|Y\r\nZ|0\r\n");
    // The caller creates the collection and the loader fills it in place, so what was added before
    // the failure can still be read after it returns false.
    auto tabla = rt::Collection::New();
    EXPECT_FALSE(F::booCargarTablaRelaciones(ruta, tabla));
    // The N of 3 matches the three names, so no message about the count appears. X and Y give one
    // box each; a third would mean that the line for Z had been read.
    ASSERT_EQ(dpx::test::Boxes()->Count(), 2u);
    // The second box names Y, so the names of a line are checked from left to right and go on
    // after the first unknown one.
    EXPECT_NE(dpx::test::Boxes()->Boxes()[1].prompt.find("'Y'"), std::string::npos);
    EXPECT_EQ(Textos(tabla->Col("A")), (std::vector<std::string>{"B"}));
}

// The two failures carry different titles, which tell whether reading the file or adding the
// finished table went wrong.
TEST(TablaRelaciones, AMissingFileOrATakenKeyAddsNothing) {
    dpx::test::TempDir dir;
    auto tablas = rt::Collection::New();
    EXPECT_FALSE(F::booAgregarTablaRelaciones(dir.file("NO_HAY.TAB"), "KTI_036", tablas));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Carga Tabla Relaciones");
    // The text is the runtime's own description of the error, not one of the loader's messages.
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt, rt::ErrorDescription(rt::err::FileNotFound));
    EXPECT_EQ(tablas->Count(), 0);

    const std::string ruta = dir.file("PRUEBA.TAB");
    dpx::test::WriteBytes(ruta, "PARTIDAS|2\r\nLISTA|A,B\r\n");
    // The same key as in the failed call above: a failed load must leave it free. The file also
    // shows that a list with no records is a complete table.
    EXPECT_TRUE(F::booAgregarTablaRelaciones(ruta, "KTI_036", tablas));
    // Keys compare without regard to case, so kti_036 clashes with KTI_036. The file itself is
    // good; only the adding fails, and the first table stays.
    EXPECT_FALSE(F::booAgregarTablaRelaciones(ruta, "kti_036", tablas));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Tabla Relaciones");
    EXPECT_EQ(tablas->Count(), 1);
}

// Reads the tables from the source tree, so an edit there that breaks a rule of the loader fails
// here.
TEST(TablaRelaciones, TheInstalledTablesLoad) {
    const std::pair<const char*, const char*> tablas[] = {
        {"INC_036.TAB", "KTI_036"}, {"INC_037.TAB", "KTI_037"}, {"OBL_036.TAB", "KTO_036"},
        {"OBL_037.TAB", "KTO_037"}, {"PAN_036.TAB", "KTP_036"}};
    // One collection takes all five tables, so their keys also have to differ from each other.
    auto col = rt::Collection::New();
    for (const auto& [fichero, clave] : tablas) {
        EXPECT_TRUE(F::booAgregarTablaRelaciones(std::string(DPX_SOURCE_DIR) + "/data/files/_TAB/" + fichero, clave, col))
            << fichero;
        EXPECT_GT(col->Col(clave)->Col("RELACION")->Count(), 1) << fichero;
    }
    // The boxes are not cleared between files, so this covers all five loads.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// With empty parts kept, "A||B|" gives four parts, the last one after the final bar; without them
// it gives two. An empty text gives one empty part or none by the same rule.
TEST(DescomponerCadena, PartsOfAText) {
    struct CasoPartes {
        const char* texto;
        const char* separador;
        bool vacias;
        bool indexar;
        bool correcto;
        std::vector<std::string> partes;
    };
    // Blanks, tabs, carriage returns and the escape character vanish around the parts. In the
    // refused case "a" clashes with the key "A"; its text is kept and "C" joins it, giving "aC".
    // The middle dot takes two bytes in UTF-8 and must still split as one separator.
    const CasoPartes casos[] = {
        {"A||B|", "|", false, false, true, {"A", "B"}},
        {"A||B|", "|", true, false, true, {"A", "", "B", ""}},
        {" a \t|\rb\x1b", "|", false, false, true, {"a", "b"}},
        {"A, B,,C", ",", true, true, true, {"A", "B", "C"}},  // keyed: never empty parts
        {"", "|", false, false, true, {}},
        {"", "|", true, false, true, {""}},
        // A refused part is not started again.
        {"A,B,a,C", ",", false, true, false, {"A", "B", "aC"}},
        {"peña·ñu·x", "·", false, false, true, {"peña", "ñu", "x"}},
    };
    for (const auto& c : casos) {
        // Starts with an item that no expected list contains, so the call must discard earlier
        // content, even for an empty text.
        auto partes = rt::Items({"previa"});
        EXPECT_EQ(F::booDescomponerCadena(c.texto, partes, c.separador, c.vacias, c.indexar), c.correcto) << c.texto;
        EXPECT_EQ(Textos(partes), c.partes) << c.texto;
    }
    // Only the clashing key shows a box; the other cases have to be silent.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Agregar Parte");
}

TEST(ExisteClave, AsksWithoutChangingTheCollection) {
    auto col = rt::Collection::New();
    col->Add("x", "A");
    EXPECT_TRUE(F::booExisteClave(col, "A"));
    EXPECT_TRUE(F::booExisteClave(col, "a"));
    EXPECT_FALSE(F::booExisteClave(col, "B"));
    EXPECT_EQ(col->Count(), 1);
    // A null collection answers true, so true alone does not prove that there is a collection to
    // read from.
    EXPECT_TRUE(F::booExisteClave(nullptr, "A"));
    // Asking for a key that is missing must not show an error to the user.
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
