/*
 * Checks clsInterfazAlmac, which answers data requests from two text files instead of a database.
 * The number of requested fields selects the file: one field reads the objects, two or more read
 * the properties. Each line becomes a row, a collection of trimmed texts appended to the caller's
 * list. The tables, conditions and order are passed along, but the tests show that they do not
 * affect the result.
 */
#include "gmi/clsInterfazAlmac.h"

#include <gtest/gtest.h>

#include "rt/object.h"
#include "test_support.h"

namespace {

// The row as plain texts, for comparison in one step. Rows are numbered from 1.
std::vector<std::string> Fila(const rt::CollectionPtr& filas, int32_t i) {
    std::vector<std::string> out;
    for (const auto& v : *filas->ColAt(i)) out.push_back(v.Str());
    return out;
}

// The names are made up and match nothing in the files; the tests vary only how many there are.
rt::CollectionPtr Campos(int n) {
    auto c = rt::Collection::New();
    for (int i = 0; i < n; ++i) c->Add(std::string("CAMPO") + std::to_string(i));
    return c;
}

// Writes both files into its own temporary folder before giving their paths to the object. The
// folder lasts as long as this struct, so requests must be made while it exists.
struct Almacen {
    dpx::test::TempDir dir;
    gmi::clsInterfazAlmac almacen;
    Almacen(const std::string& objetos, const std::string& propiedades) {
        dpx::test::WriteBytes(dir.path() / "OBJ_OBJ.TXT", objetos);
        dpx::test::WriteBytes(dir.path() / "OBJ_PRO.TXT", propiedades);
        almacen.strFicheroObjetos(dir.file("OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(dir.file("OBJ_PRO.TXT"));
    }
    // Asks for a given number of fields with fixed tables and order. New rows are added to filas,
    // which the caller must have created.
    bool Pedir(int campos, rt::CollectionPtr& filas) {
        auto c = Campos(campos);
        auto tablas = rt::Items({"OBJETOS"});
        auto opciones = rt::Collection::New();
        auto orden = rt::Items({"OBJETO"});
        return almacen.booRecuperarDatos(c, tablas, opciones, orden, filas);
    }
};

TEST(InterfazAlmac, LinesSplitIntoItems) {
    // Rows are filled with empty items up to the number of fields, but surplus items are kept:
    // five items for three fields stay five. Nothing after the last bar adds no item of its own
    // ("x|" for one field is just "x"), whereas blanks there do ("a|b|   " for two fields gives
    // three). Tabs are removed, not treated as separators.
    struct Caso {
        const char* linea;
        int campos;
        std::vector<std::string> items;
    } casos[] = {
        {" a | b | c ", 3, {"a", "b", "c"}}, {"a||b", 3, {"a", "", "b"}},
        {"ab|cd|", 3, {"ab", "cd", ""}},     {"", 2, {"", ""}},
        {"uno\tdos", 1, {"unodos"}},         {"1|2|3|4|5", 3, {"1", "2", "3", "4", "5"}},
        {"a|b|   ", 2, {"a", "b", ""}},      {"x|", 1, {"x"}},
    };
    // The line goes into both files because the cases ask for different numbers of fields and so
    // read different files.
    for (const auto& c : casos) {
        // The line is the only one of the file the request reads.
        Almacen a(std::string(c.linea) + "\r\n", std::string(c.linea) + "\r\n");
        auto filas = rt::Collection::New();
        ASSERT_TRUE(a.Pedir(c.campos, filas)) << c.linea;
        ASSERT_EQ(filas->Count(), 1) << c.linea;
        EXPECT_EQ(Fila(filas, 1), c.items) << c.linea;
        // Items are stored without a key, so a row can be read by position only.
        EXPECT_EQ(filas->ColAt(1)->KeyAt(1), "");
    }
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(InterfazAlmac, OneFieldReadsTheObjectsTwoOrMoreTheProperties) {
    Almacen a("DECLARANTE\r\nDECLARACION\r\n",
              "DECLARANTE|1|NIF\r\nDECLARACION|1|NIF\r\nDECLARANTE|2|NOMBRE\r\n");
    auto filas = rt::Items({"previa"});
    ASSERT_TRUE(a.Pedir(1, filas));
    // Appended after what the list held, in file order, without sorting.
    ASSERT_EQ(filas->Count(), 3);
    EXPECT_EQ(Fila(filas, 2), std::vector<std::string>{"DECLARANTE"});
    EXPECT_EQ(Fila(filas, 3), std::vector<std::string>{"DECLARACION"});

    filas = rt::Collection::New();
    // The lines have three items, so 19 empty ones are added to reach the 22 requested, and
    // reading any requested position is valid.
    ASSERT_TRUE(a.Pedir(22, filas));
    ASSERT_EQ(filas->Count(), 3);
    EXPECT_EQ(filas->ColAt(3)->Count(), 22);
    EXPECT_EQ(rt::CStr(filas->ColAt(3)->Item(3)), "NOMBRE");
    EXPECT_EQ(rt::CStr(filas->ColAt(3)->Item(22)), "");

    // Conditions change nothing.
    auto campos = Campos(1);
    // One field still reads the objects file, although the table named here is a different one and
    // a condition is given.
    auto tablas = rt::Items({"OTRA"});
    auto opciones = rt::Items({rt::Variant(rt::Items({"X"}))});
    auto orden = rt::Collection::New();
    filas = rt::Collection::New();
    ASSERT_TRUE(a.almacen.booRecuperarDatos(campos, tablas, opciones, orden, filas));
    EXPECT_EQ(filas->Count(), 2);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(InterfazAlmac, TheFilesAreWindows1252) {
    // The literal is split after \xD1 because a hexadecimal escape takes in all the hex digits
    // that follow, and E, C and A are hex digits too.
    Almacen a(
        "MU\xD1"
        "ECA\r\n",
        "");
    auto filas = rt::Collection::New();
    ASSERT_TRUE(a.Pedir(1, filas));
    EXPECT_EQ(Fila(filas, 1), std::vector<std::string>{"MUÑECA"});
}

TEST(InterfazAlmac, Failures) {
    Almacen a("A\r\n", "A|1\r\n");
    auto filas = rt::Collection::New();
    // With no fields there is no file to choose, so the request fails with a message.
    EXPECT_FALSE(a.Pedir(0, filas));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Recuperar Datos");
    EXPECT_EQ(dpx::test::Boxes()->Last().Icon(), rt::vbInformation);

    gmi::clsInterfazAlmac sinFicheros;
    // Only the objects path is set, which is enough here because a request for one field does not
    // read the properties.
    sinFicheros.strFicheroObjetos(a.dir.file("NO_EXISTE.TXT"));
    auto campos = Campos(1);
    auto otra = rt::Collection::New();
    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(sinFicheros.booRecuperarDatos(campos, otra, otra, otra, filas));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Recuperar Datos");
    // Neither failed request has added a row to the list they shared.
    EXPECT_EQ(filas->Count(), 0);
}

TEST(InterfazAlmac, ClassTable) {
    // Creates the object by its registered name, as a client would, and checks that it can be used
    // through the storage interface.
    auto objeto = rt::CreateObject("QJM03604_GMI.clsInterfazAlmac");
    ASSERT_TRUE(objeto);
    EXPECT_TRUE(std::dynamic_pointer_cast<gobj::InterfazAlmacenamiento>(objeto));
}

}  // namespace
