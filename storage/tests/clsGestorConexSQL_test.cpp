// The SQL connection manager over connections held in memory.
#include "gescon/clsGestorConexSQL.h"
#include "class_table.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "rt/object.h"

using fixture::Fila;
using fixture::Propiedad;
using fixture::Textos;

namespace {

// Each row gives object, property and memory type, and the optional fourth argument is a length. T
// has length 3, so "ABCD" ends up as 'ABC', while K has none and keeps "texto largo" whole.
std::vector<Fila> Objetos() {
    return {Propiedad("O", "K", "STR"),      Propiedad("O", "N", "LNG"), Propiedad("O", "F", "STR", "10"),
            Propiedad("O", "C", "CUR", "2"), Propiedad("O", "B", "BOO"), Propiedad("O", "T", "STR", "3"),
            Propiedad("P", "K", "STR")};
}

// The values follow the column order CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS.
// Rows of one connection and table must stand together, because a name that returns after another
// has begun makes the load fail. The lower-case and padded row of "dos" must land in the same
// connection as the DOS rows. In TIPOS only K is a key: "SI", "X" and an empty CLAVE do not count
// as "S".
std::vector<Fila> Interfaces() {
    return {
        {"C1", "T", "K", "S", "O", "K", "TXT"},    {"C1", "T", "N", "N", "O", "N", "NUM"},
        {"dos", "A", "K", " s ", "o", "k", "txt"}, {"DOS", "B", "F", "N", "O", "F", "FEC"},
        {"DOS", "B", "K", "S", "P", "K", "TXT"},   {"SOLOCLAVE", "T", "K", "S", "O", "K", "TXT"},
        {"TIPOS", "U", "B", "N", "O", "B", "TXT"}, {"TIPOS", "U", "C", "SI", "O", "C", "NUM"},
        {"TIPOS", "U", "F", "X", "O", "F", "FEC"}, {"TIPOS", "U", "K", "S", "O", "K", "NUM"},
        {"TIPOS", "U", "T", "", "O", "T", "TXT"},
    };
}

// Holds an object manager and a connection manager loaded from the same store, plus the instances
// the statements take their values from. `datos` keeps the same collection that `o` points to,
// under the object's name, so a value written through Poner shows up in the next generated
// statement without adding `o` again.
class Conexiones : public ::testing::Test {
  protected:
    fixture::AlmacenMemoria almacen;
    gobj::clsgestorObjetos gestor;
    gescon::clsGestorConexSQL conexiones;
    rt::CollectionPtr datos = rt::Collection::New();
    rt::CollectionPtr o = rt::Collection::New();
    rt::CollectionPtr p = rt::Collection::New();

    // The definitions have to be loaded before booCrearObjeto can build instances from them. P
    // gets no values here, which is why columns bound to it come out as NULL in the DOS
    // statements.
    void SetUp() override {
        almacen.tablas["OBJETOS"] = Objetos();
        almacen.tablas["INTERFACES_BAS"] = Interfaces();
        ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
        ASSERT_TRUE(conexiones.booCargarConexiones(almacen));
        ASSERT_TRUE(gestor.booCrearObjeto("O", o));
        ASSERT_TRUE(gestor.booCrearObjeto("P", p));
        Poner("K", std::string("AB"));
        Poner("N", int32_t(12));
        datos->Add(o, "O");
        datos->Add(p, "P");
        // The recorder of message boxes is shared, so the tests that count boxes rely on starting
        // from zero after this set-up.
        ASSERT_EQ(dpx::test::Boxes()->Count(), 0u);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // with the old value, so later mismatches may be mere consequences of the first failure.
    void Poner(const char* propiedad, const rt::Variant& valor) {
        ASSERT_TRUE(gestor.AsignarValor("O", propiedad, valor, o));
    }
    // Uses a new list for each call, so the texts returned are those of that call alone. They are
    // returned on failure too, which lets a test see what was written before the builder stopped.
    // The answer is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    std::vector<std::string> Generar(int tipo, const char* conexion, bool esperado = true) {
        auto sql = rt::Collection::New();
        bool r = false;
        switch (tipo) {
            case 1:
                r = conexiones.booGenerarINSERT(conexion, datos, gestor, sql);
                break;
            case 2:
                r = conexiones.booGenerarUPDATE(conexion, datos, gestor, sql);
                break;
            case 3:
                r = conexiones.booGenerarDELETE(conexion, datos, gestor, sql);
                break;
            // Any number other than 1, 2 or 3 ends here; the tests pass 4.
            default:
                r = conexiones.booGenerarSELECT(conexion, datos, gestor, sql);
        }
        EXPECT_EQ(r, esperado) << conexion;
        return Textos(sql);
    }
    using V = std::vector<std::string>;
};

TEST_F(Conexiones, TheWorkedStatements) {
    EXPECT_EQ(Generar(1, "C1"), V{"INSERT INTO [T] ([K], [N]) VALUES ('AB', 12)"});
    // The lower-case "c1" must find connection C1. Key columns go to the WHERE part and the others
    // to SET, so K and N end up on different sides.
    EXPECT_EQ(Generar(2, "c1"), V{"UPDATE [T] SET [N]=12 WHERE [K]='AB'"});
    EXPECT_EQ(Generar(3, "C1"), V{"DELETE FROM [T] WHERE [K]='AB'"});
    EXPECT_EQ(Generar(4, "C1"), V{"SELECT [K], [N] FROM [T] WHERE [K]='AB'"});

    // A zero in a number column is written as NULL, not as 0, so a stored zero and a missing
    // number cannot be told apart afterwards.
    Poner("N", int32_t(0));
    // The quote inside the value is doubled, so O'B becomes 'O''B' and the literal still ends
    // where it should.
    Poner("K", std::string("O'B"));
    EXPECT_EQ(Generar(1, "C1"), V{"INSERT INTO [T] ([K], [N]) VALUES ('O''B', NULL)"});
    EXPECT_EQ(Generar(2, "C1"), V{"UPDATE [T] SET [N]=NULL WHERE [K]='O''B'"});
    EXPECT_EQ(Generar(2, "SOLOCLAVE"), V{"UPDATE [T] SET  WHERE [K]='O''B'"});
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Checks how the memory type and the column type together shape a literal. Amounts get two
// decimals with halves rounded away from zero, so -0.005 gives -0.01. Dates are read day first and
// written year first, so "1/2/4" is the first of February 2004. The 31st of April does not exist
// and gives NULL, as do blanks and a zero amount.
TEST_F(Conexiones, LiteralsByDatabaseType) {
    struct {
        const char* propiedad;
        rt::Variant valor;
        const char* literal;  // in the SET list of connection TIPOS
    } casos[] = {
        {"B", true, "[B]='S'"},
        {"B", false, "[B]='N'"},
        {"C", rt::Cur("1234.5"), "[C]=1234.50"},
        {"C", rt::Cur("-0.005"), "[C]=-0.01"},
        {"C", rt::Currency(), "[C]=NULL"},
        {"F", "15-03-2004", "[F]='2004-03-15'"},
        {"F", "1/2/4", "[F]='2004-02-01'"},
        {"F", "31-04-2004", "[F]=NULL"},
        {"F", "", "[F]=NULL"},
        {"T", "  ", "[T]=NULL"},
        {"T", "ABCD", "[T]='ABC'"},
    };
    // A new instance for each case keeps the previous case's value out of the statement. The SET
    // list also carries the other columns, so the literal is searched for inside it. The closing
    // quote in [T]='ABC' matters: without it, an uncut 'ABCD' would match as well.
    for (const auto& c : casos) {
        ASSERT_TRUE(gestor.booCrearObjeto("O", o));
        Poner(c.propiedad, c.valor);
        const auto sql = Generar(2, "TIPOS");
        ASSERT_EQ(sql.size(), 1u);
        EXPECT_NE(sql[0].find(c.literal), std::string::npos) << sql[0] << " / " << c.literal;
    }
    // A text bound to a number column goes in bare only when it is a number.
    ASSERT_TRUE(gestor.booCrearObjeto("O", o));
    Poner("K", std::string("12"));
    EXPECT_EQ(Generar(3, "TIPOS"), V{"DELETE FROM [U] WHERE [K]=12"});
    Poner("K", std::string("12 AB"));
    EXPECT_EQ(Generar(3, "TIPOS"), V{"DELETE FROM [U] WHERE [K]='12 AB'"});
    // The text is not a number, so it goes between quotes as one value, and the semicolon inside
    // it does not end the statement.
    Poner("K", std::string("1; DROP TABLE [U]"));
    EXPECT_EQ(Generar(3, "TIPOS"), V{"DELETE FROM [U] WHERE [K]='1; DROP TABLE [U]'"});
    // Only K was assigned since the instance was created, so the rest shows what fresh properties
    // give: 'N' for the Boolean and NULL for the amount, the date and the text. Columns keep the
    // order in which they were loaded.
    EXPECT_EQ(
        Generar(1, "TIPOS"),
        V{"INSERT INTO [U] ([B], [C], [F], [K], [T]) VALUES ('N', NULL, NULL, '1; DROP TABLE [U]', NULL)"});
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// The builders append to the list they are given and do not clear it, so "previa" stays first and
// statements from several connections can be gathered in one list. B takes F from O and K from P,
// neither of which has a value, hence the two NULLs.
TEST_F(Conexiones, OneStatementPerTableAppended) {
    auto sql = rt::Items({"previa"});
    ASSERT_TRUE(conexiones.booGenerarINSERT("DOS", datos, gestor, sql));
    ASSERT_TRUE(conexiones.booGenerarDELETE("C1", datos, gestor, sql));
    EXPECT_EQ(Textos(sql),
              (V{"previa", "INSERT INTO [A] ([K]) VALUES ('AB')",
                 "INSERT INTO [B] ([F], [K]) VALUES (NULL, NULL)", "DELETE FROM [T] WHERE [K]='AB'"}));

    // B's builder fails (its object is missing): A's statement stays.
    datos->Remove("P");
    // The answer is False although one statement is in the list. Nothing is taken back, so a
    // caller must look at the answer before running what it received.
    EXPECT_EQ(Generar(1, "DOS", false), V{"INSERT INTO [A] ([K]) VALUES ('AB')"});
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "strValorBAS");

    // The failure just above left its own box, which would spoil the count of one expected for the
    // unknown connection.
    dpx::test::Boxes()->Clear();
    EXPECT_EQ(Generar(1, "NO_HAY", false), V{});
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Generar SQL");
}

// The VALOR entry is filled with a text that must never reach the query. The value compared comes
// from the instance the column is bound to, so a condition on K gives 'AB' and not 'ignorado'.
rt::CollectionPtr Condicion(const char* campo, const char* operador) {
    auto c = rt::Collection::New();
    c->Add(std::string(campo), "CAMPO");
    c->Add(std::string(operador), "OPERADOR");
    c->Add(std::string("ignorado"), "VALOR");
    return c;
}

// An order entry that carries its direction. A plain column name is accepted as well and sorts
// ascending.
rt::CollectionPtr Orden(const char* campo, const char* tipo) {
    auto c = rt::Collection::New();
    c->Add(std::string(campo), "CAMPO");
    c->Add(std::string(tipo), "TIPO_ORDEN");
    return c;
}

// Builds the query behind a grid from a connection with a single table. Conditions are joined with
// AND in the order given. Column names and operators may come in any case and with blanks around
// the operator: "k" with " like " becomes [K] LIKE. An empty condition or order list leaves out
// its whole clause.
TEST_F(Conexiones, GridQueries) {
    struct {
        rt::CollectionPtr donde, orden;
        const char* sql;
    } casos[] = {
        {rt::Items({rt::Variant(Condicion("K", "="))}), rt::Items({"N"}),
         "SELECT DISTINCT [K], [N] FROM [T] WHERE [K] = 'AB' ORDER BY [N] ASC"},
        {rt::Items({rt::Variant(Condicion("k", " like ")), rt::Variant(Condicion("N", ">="))}),
         rt::Collection::New(), "SELECT DISTINCT [K], [N] FROM [T] WHERE [K] LIKE 'AB' AND [N] >= 12"},
        {rt::Collection::New(), rt::Items({rt::Variant(Orden("N", "desc")), rt::Variant(Orden("K", "ASC"))}),
         "SELECT DISTINCT [K], [N] FROM [T] ORDER BY [N] DESC, [K] ASC"},
        {rt::Collection::New(), rt::Items({"N", "K"}),
         "SELECT DISTINCT [K], [N] FROM [T] ORDER BY [N] ASC, [K] ASC"},
    };
    for (const auto& c : casos) {
        // Starting from "viejo" shows that the text is replaced, unlike the statement builders,
        // which append to their list.
        std::string sql = "viejo";
        // The case is const, so these copies provide variables that can be passed on. Only the
        // pointers are copied; the lists are the same ones the case holds.
        auto donde = c.donde, orden = c.orden;
        EXPECT_TRUE(conexiones.booGenerarCONSULTA("C1", datos, orden, donde, gestor, sql));
        EXPECT_EQ(sql, c.sql);
    }
    // Conditions whose values are empty are left out.
    Poner("K", std::string(""));
    // Zero counts as empty, like the blank K. With both conditions dropped, the word WHERE must go
    // too.
    Poner("N", int32_t(0));
    std::string sql;
    auto donde = rt::Items({rt::Variant(Condicion("K", "=")), rt::Variant(Condicion("N", "="))});
    auto sinOrden = rt::Collection::New();
    EXPECT_TRUE(conexiones.booGenerarCONSULTA("C1", datos, sinOrden, donde, gestor, sql));
    EXPECT_EQ(sql, "SELECT DISTINCT [K], [N] FROM [T]");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// An operator or a direction goes into the query outside quotes, so a text that is more than a
// plain operator or ASC/DESC makes the whole query fail instead of being copied. Column names must
// match a column of the connection: "N] DESC, [K" is built from two real names and is still
// refused. A condition without its keys fails too.
TEST_F(Conexiones, GridQueryFailures) {
    struct {
        const char* conexion;
        rt::CollectionPtr donde, orden;
        const char* titulo;
    } casos[] = {
        {"DOS", rt::Collection::New(), rt::Collection::New(), "Desarrollo"},
        {"NO_HAY", rt::Collection::New(), rt::Collection::New(), "Generar CONSULTA"},
        {"C1", rt::Items({rt::Variant(Condicion("Z", "="))}), rt::Collection::New(), "Generar CONSULTA"},
        {"C1", rt::Items({rt::Variant(Condicion("K", "= 'x' OR 1=1 OR [K] ="))}), rt::Collection::New(),
         "Generar CONSULTA"},
        {"C1", rt::Collection::New(), rt::Items({rt::Variant(Orden("N", "ASC; DELETE"))}),
         "Generar CONSULTA"},
        {"C1", rt::Collection::New(), rt::Items({"N] DESC, [K"}), "Generar CONSULTA"},
        {"C1", rt::Items({rt::Variant(rt::Items({"sin claves"}))}), rt::Collection::New(),
         "Generar CONSULTA"},
    };
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        std::string sql = "viejo";
        auto donde = c.donde, orden = c.orden;
        EXPECT_FALSE(conexiones.booGenerarCONSULTA(c.conexion, datos, orden, donde, gestor, sql))
            << c.conexion;
        // The old text is wiped on failure, so a caller that ignores the answer is left with an
        // empty query and not with the previous one.
        EXPECT_EQ(sql, "");
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << c.conexion;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, c.titulo);
    }
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Generar CONSULTA");
    dpx::test::Boxes()->Clear();
    std::string sql;
    auto vacia = rt::Collection::New();
    // The loop checked only the title for DOS. The call is repeated to read its wording, and the
    // same empty list serves as order and conditions.
    conexiones.booGenerarCONSULTA("DOS", datos, vacia, vacia, gestor, sql);
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
}

// Values are matched to columns by position, in the connection's column order, and converted to
// the memory type of the property: "s" becomes True, the date turns from year first to day first,
// and T is cut to three characters. Spare values at the end of the row are ignored.
TEST_F(Conexiones, RowsMappedIntoInstances) {
    auto nuevo = rt::Collection::New();
    ASSERT_TRUE(gestor.booCrearObjeto("O", nuevo));
    auto mem = rt::Collection::New();
    mem->Add(nuevo, "O");
    // TIPOS: B, C, F, K, T.
    auto fila = rt::Items({"s", "1234.5", "2004-03-15", "texto largo", "ABCDEF", "de sobra"});
    // Success answers True, but failure answers Empty and not False, so a caller has to allow for
    // both kinds of value.
    const rt::Variant r = conexiones.booBAS_MEM(" tipos ", fila, mem, gestor);
    EXPECT_TRUE(r.SameAs(true));
    EXPECT_TRUE(nuevo->Item("B").SameAs(true));
    EXPECT_TRUE(nuevo->Item("C").SameAs(rt::Cur("1234.5")));
    EXPECT_TRUE(nuevo->Item("F").SameAs(rt::Variant("15-03-2004")));
    EXPECT_TRUE(nuevo->Item("K").SameAs(rt::Variant("texto largo")));  // length 0: uncut
    EXPECT_TRUE(nuevo->Item("T").SameAs(rt::Variant("ABC")));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // N is a whole number in memory, so "12.5" is stored as 12, not 13.
    auto c1 = rt::Items({"XY", "12.5"});
    EXPECT_TRUE(conexiones.booBAS_MEM("C1", c1, mem, gestor).SameAs(true));
    EXPECT_TRUE(nuevo->Item("N").SameAs(int32_t(12)));

    // Failures: an empty answer.
    struct {
        const char* conexion;
        rt::CollectionPtr fila, mem;
        const char* titulo;
    } casos[] = {
        {"C1", rt::Items({"solo uno"}), mem, "BAS->MEM"},
        {"NO_HAY", c1, mem, "BAS->MEM"},
        {"C1", c1, rt::Collection::New(), "BAS->MEM"},
        {"DOS", c1, mem, "Desarrollo"},
    };
    // The cases are a row with one value for two columns, an unknown connection, a memory list
    // without the object, and a connection with two tables. DOS has to stay last, because its
    // message is read after the loop.
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        auto f = c.fila, m = c.mem;
        EXPECT_TRUE(conexiones.booBAS_MEM(c.conexion, f, m, gestor).IsEmpty()) << c.conexion;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, c.titulo) << c.conexion;
    }
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.");
}

// The conversion prepared once for the rows of a load answers, stores and
// shows exactly what booBAS_MEM does row by row, also where a column's
// property cannot be read ahead (missing, or a length that is no number).
TEST_F(Conexiones, AConversionPreparedForManyRowsDoesWhatEachRowWouldDo) {
    // A store of its own is needed because the rows of FALTA and the property W, whose length is
    // "abc", must be there before the load. Z is bound to a property that O does not define.
    fixture::AlmacenMemoria otro;
    otro.tablas["OBJETOS"] = Objetos();
    otro.tablas["OBJETOS"].push_back(Propiedad("O", "W", "STR", "abc"));
    otro.tablas["INTERFACES_BAS"] = Interfaces();
    for (Fila f :
         {Fila{"FALTA", "T", "K", "S", "O", "K", "TXT"}, Fila{"FALTA", "T", "W", "N", "O", "W", "TXT"},
          Fila{"FALTA", "T", "Z", "N", "O", "Z", "TXT"}})
        otro.tablas["INTERFACES_BAS"].push_back(f);
    gobj::clsgestorObjetos g;
    gescon::clsGestorConexSQL c;
    ASSERT_TRUE(g.booCargarGestorObjetos(otro));
    ASSERT_TRUE(c.booCargarConexiones(otro));
    // The defaulted comparison covers the three lists, so a difference in answers, stored values
    // or messages, or in their order, makes two results unequal.
    struct Resultado {
        std::vector<std::string> respuestas, valores, cajas;
        bool operator==(const Resultado&) const = default;
    };
    // The second row carries an amount that is no number and an empty date. The third has one
    // value, too few for TIPOS, C1 and FALTA. Both ways of loading share these collections, so the
    // comparison relies on the conversion leaving them unchanged.
    const std::vector<rt::CollectionPtr> filas = {rt::Items({"s", "1234.5", "2004-03-15", "texto", "ABCDEF"}),
                                                  rt::Items({"n", "x", "", "otro", "Z"}), rt::Items({"uno"})};
    // Loads the rows either through the prepared conversion or with one booBAS_MEM call each.
    // Every row gets a fresh instance, so a value left by an earlier row cannot pass for one that
    // was stored now.
    auto cargar = [&](const char* conexion, bool preparada) {
        Resultado r;
        dpx::test::Boxes()->Clear();
        const auto convertir = c.PrepararBAS_MEM(conexion, g);
        for (rt::CollectionPtr fila : filas) {
            auto instancia = rt::Collection::New();
            g.booCrearObjeto("O", instancia);
            auto mem = rt::Collection::New();
            mem->Add(instancia, "O");
            const rt::Variant v = preparada ? convertir(fila, mem) : c.booBAS_MEM(conexion, fila, mem, g);
            // The marker keeps an Empty answer apart from an empty text, which would look the same
            // once converted.
            r.respuestas.push_back(v.IsEmpty() ? "(vacío)" : rt::CStr(v));
            for (int32_t i = 1; i <= instancia->Count(); ++i)
                r.valores.push_back(instancia->KeyAt(i) + "=" + rt::CStr(instancia->Item(i)));
        }
        for (const auto& caja : dpx::test::Boxes()->Boxes())
            r.cajas.push_back(caja.title + ": " + caja.prompt);
        return r;
    };
    for (const char* conexion : {"TIPOS", " c1 ", "FALTA", "DOS", "NO_HAY"}) {
        const Resultado filaAFila = cargar(conexion, false);
        EXPECT_EQ(cargar(conexion, true), filaAFila) << conexion;
        // Without this check, two results free of messages would also be equal, and the columns
        // that cannot be read ahead would not have been put to the test.
        if (std::string(conexion) == "FALTA") {
            EXPECT_FALSE(filaAFila.cajas.empty());
        }
    }
}

// A memory type the conversion cannot handle does not stop the row: a box is shown, the property
// gets an empty text and the answer is still True. The instance starts with 1.5 so that the
// overwriting can be seen.
TEST_F(Conexiones, APropertyOfAnotherMemoryTypeGetsTheEmptyText) {
    fixture::AlmacenMemoria otro;
    auto filaRara = Propiedad("R", "X", "DBL");
    otro.tablas["OBJETOS"] = {filaRara};
    otro.tablas["INTERFACES_BAS"] = {{"RARA", "R", "X", "S", "R", "X", "TXT"}};
    gobj::clsgestorObjetos g;
    ASSERT_TRUE(g.booCargarGestorObjetos(otro));
    ASSERT_TRUE(conexiones.booCargarConexiones(otro));
    auto r = rt::Collection::New();
    r->Add(rt::Variant(1.5), "X");
    auto mem = rt::Items({});
    mem->Add(r, "R");
    auto fila = rt::Items({"abc"});
    EXPECT_TRUE(conexiones.booBAS_MEM("RARA", fila, mem, g).SameAs(true));
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "Error en el tipo de la propiedad 'X' del objeto 'R', el tipo 'DBL' no es tratable.");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Gestor de Conexiones SQL");
    EXPECT_TRUE(r->Item("X").SameAs(rt::Variant("")));
}

// Only the connection name is matched without regard to case; object and property must be written
// exactly. Only the first table is searched. Not finding anything gives an empty text and no box,
// so that text is the caller's sole sign.
TEST_F(Conexiones, ColumnNameLookUp) {
    EXPECT_EQ(conexiones.strNombreCampoBas("c1", "O", "N"), "N");
    EXPECT_EQ(conexiones.strNombreCampoBas("DOS", "O", "K"), "K");
    EXPECT_EQ(conexiones.strNombreCampoBas("DOS", "O", "F"), "");  // only in the second table
    EXPECT_EQ(conexiones.strNombreCampoBas("C1", "o", "n"), "");
    EXPECT_EQ(conexiones.strNombreCampoBas("NO_HAY", "O", "N"), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// The external name " u " must match table U despite its blanks and case, so TIPOS adds nothing to
// the list. T appears twice because C1 and SOLOCLAVE each use it: entries go by connection and are
// not merged. The second call shows that the list is emptied first.
TEST_F(Conexiones, DesignList) {
    conexiones.colTablasExternas()->Add(std::string(" u "));
    auto lista = rt::Items({"viejo"});
    conexiones.DiseñoBaseDatos(lista);
    conexiones.DiseñoBaseDatos(lista);
    std::vector<std::string> tablas;
    for (const auto& r : *lista) tablas.push_back(rt::CStr(r.Col()->Item("TABLA")));
    EXPECT_EQ(tablas, (V{"[T]", "[A]", "[B]", "[T]"}));
    EXPECT_EQ(Textos(lista->ColAt(3)->Col("CAMPOS")), (V{"[F]", "[K]"}));
}

TEST(CargaConexiones, DefinitionsAsLoaded) {
    fixture::AlmacenMemoria almacen;
    gescon::clsGestorConexSQL conexiones;
    EXPECT_EQ(
        Textos(conexiones.CARGA_Conexiones_Campos()),
        (std::vector<std::string>{"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"}));
    EXPECT_EQ(Textos(conexiones.CARGA_Conexiones_Tablas()), std::vector<std::string>{"INTERFACES_BAS"});
    EXPECT_EQ(Textos(conexiones.CARGA_Conexiones_Campos_Orden()),
              (std::vector<std::string>{"CONEXION", "TABLA", "CAMPO"}));
    EXPECT_EQ(conexiones.CARGA_Conexiones_Opciones()->Count(), 0);

    // An empty table loads.
    EXPECT_TRUE(conexiones.booCargarConexiones(almacen));

    struct {
        const char* nombre;
        std::vector<Fila> filas;
        const char* titulo;
        // Null where only the title is checked.
        const char* texto;
    } casos[] = {
        {"bad type",
         {{"C0", "T0", "K0", "S", "O", "K", "TXT"}, {"c1", "t1", "k1", "S", "O", "K", "dat"}},
         "Carga de Campo",
         "Tipo de campo de conexión incorrecto: C1,T1,K1 de tipo 'DAT'"},
        {"column twice",
         {{"C0", "T0", "K0", "S", "O", "K", "TXT"},
          {"C1", "T", "K", "S", "O", "K", "TXT"},
          {"C1", "T", "K", "N", "O", "N", "NUM"}},
         "Cargar Tabla",
         nullptr},
        {"short row",
         {{"C0", "T0", "K0", "S", "O", "K", "TXT"}, {"C1", "T", "K", "S"}},
         "Cargar Propiedades",
         nullptr},
        {"connection twice",
         {{"C0", "T0", "K0", "S", "O", "K", "TXT"},
          {"C1", "T", "K", "S", "O", "K", "TXT"},
          {"C2", "T", "K", "S", "O", "K", "TXT"},
          {"c1", "T", "K", "S", "O", "K", "TXT"}},
         "Cargar Conexiones",
         nullptr},
        {"table twice",
         {{"C0", "T0", "K0", "S", "O", "K", "TXT"},
          {"C1", "T", "K", "S", "O", "K", "TXT"},
          {"C1", "U", "K", "S", "O", "K", "TXT"},
          {"C1", "t", "N", "S", "O", "K", "TXT"}},
         "Carga de Conexion",
         nullptr},
    };
    // Each case begins with a valid C0 row, so finding K0 afterwards proves that the rows before
    // the fault were kept. False therefore does not mean that the manager is empty. The titles
    // differ with the level at which the load stopped.
    for (const auto& c : casos) {
        dpx::test::Boxes()->Clear();
        almacen.tablas["INTERFACES_BAS"] = c.filas;
        EXPECT_FALSE(conexiones.booCargarConexiones(almacen)) << c.nombre;
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << c.nombre;
        EXPECT_EQ(dpx::test::Boxes()->Last().title, c.titulo) << c.nombre;
        if (c.texto) {
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt, c.texto);
        }
        // What loaded before the failure stays.
        EXPECT_EQ(conexiones.strNombreCampoBas("C0", "O", "K"), "K0") << c.nombre;
    }

    // A second load replaces the first.
    almacen.tablas["INTERFACES_BAS"] = {{"NUEVA", "T", "K", "S", "O", "K", "TXT"}};
    EXPECT_TRUE(conexiones.booCargarConexiones(almacen));
    EXPECT_EQ(conexiones.strNombreCampoBas("C0", "O", "K"), "");
    EXPECT_EQ(conexiones.strNombreCampoBas("nueva", "O", "K"), "K");

    dpx::test::Boxes()->Clear();
    // A store that does not answer makes the load fail without a box from the manager, whereas an
    // object that is no store at all, such as a collection, does bring one up.
    almacen.responder = false;
    EXPECT_FALSE(conexiones.booCargarConexiones(almacen));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    EXPECT_FALSE(conexiones.booCargarConexiones(rt::Collection::New()));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Cargar Conexiones");
}

// The class is created from its name as text, so a wrong name would still compile and show up only
// when this runs.
TEST(CargaConexiones, ClassTable) {
    dpx::test::ExpectClassTable("QJ03604_GESCON", {{"clsGestorConexSQL"}});
    EXPECT_TRUE(rt::CreateObjectAs<gescon::clsGestorConexSQL>("QJ03604_GESCON.clsGestorConexSQL"));
}

}  // namespace
