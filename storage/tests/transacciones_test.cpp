// A store is one transaction: statement lists all or nothing, the caller's
// own bracket, and statements whose values are bound.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "gesbd/clsInterfazAlmacDAO36.h"

using fixture::Filas;
using Rows = std::vector<std::vector<std::string>>;

namespace {

class Grabacion : public ::testing::Test {
  protected:
    fixture::BasesDeDatos bases;
    gesbd::clsInterfazAlmacDAO36 escritura;
    void SetUp() override { ASSERT_TRUE(escritura.booConectar(bases.declaraciones, false, false)); }

    // What another copy of the program finds in the table.
    Rows Avisos() {
        gesbd::clsInterfazAlmacDAO36 otra;
        EXPECT_TRUE(otra.booConectar(bases.declaraciones, false, true));
        auto filas = rt::Collection::New();
        EXPECT_TRUE(otra.booRecuperarDatosSQL("SELECT [NIF], [NOMBRE] FROM [AVISOS] ORDER BY [NIF]", filas));
        return Filas(filas);
    }
};

TEST_F(Grabacion, AFailedStatementOfAListUndoesTheWholeList) {
    ASSERT_TRUE(escritura.booEjecutarSQL("INSERT INTO [AVISOS] VALUES ('X1', 'Antes')", true, true));
    struct Caso {
        const char* que;
        std::vector<std::string> lista;
        bool mensajeSiDuplicado;
        bool duplicada;
        size_t cajas;
    };
    const Caso casos[] = {
        {"a duplicate key, not reported",
         {"INSERT INTO [AVISOS] VALUES ('A1', 'Uno')", "UPDATE [AVISOS] SET [NOMBRE]='Cambiado' WHERE [NIF]='X1'",
          "INSERT INTO [AVISOS] VALUES ('x1', 'Otra vez')", "INSERT INTO [AVISOS] VALUES ('A3', 'Tres')"},
         false, true, 0},
        {"a duplicate key, reported",
         {"INSERT INTO [AVISOS] VALUES ('A1', 'Uno')", "INSERT INTO [AVISOS] VALUES ('X1', 'Otra vez')"},
         true, true, 1},
        {"another failure",
         {"DELETE FROM [AVISOS]", "INSERT INTO [NO_EXISTE] VALUES ('A2')"}, false, false, 1},
    };
    for (const Caso& c : casos) {
        dpx::test::Boxes()->Clear();
        auto lista = rt::Collection::New();
        for (const auto& sql : c.lista) lista->Add(sql);
        EXPECT_FALSE(escritura.booEjecutarListaSQL(lista, true, c.mensajeSiDuplicado)) << c.que;
        EXPECT_EQ(escritura.booClaveDuplicada(), c.duplicada) << c.que;
        EXPECT_EQ(dpx::test::Boxes()->Count(), c.cajas) << c.que;
        EXPECT_FALSE(escritura.booEnTransaccion()) << c.que;
        EXPECT_EQ(Avisos(), (Rows{{"X1", "Antes"}})) << c.que;
    }
    // The box of a failure names the statement that failed.
    EXPECT_NE(dpx::test::Boxes()->Last().prompt.find("INSERT INTO [NO_EXISTE]"), std::string::npos);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Error de grabación en Base de Datos ");
}

TEST_F(Grabacion, AListThatRunsIsStoredWhole) {
    auto lista = rt::Items({"INSERT INTO [AVISOS] VALUES ('A1', 'Uno')", "INSERT INTO [AVISOS] VALUES ('A2', 'Dos')"});
    EXPECT_TRUE(escritura.booEjecutarListaSQL(lista, true, true));
    EXPECT_FALSE(escritura.booClaveDuplicada());
    EXPECT_EQ(Avisos(), (Rows{{"A1", "Uno"}, {"A2", "Dos"}}));
    EXPECT_TRUE(escritura.booEjecutarListaSQL(rt::Collection::New(), true, true));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST_F(Grabacion, TheCallersTransactionHoldsStatementsAndListsTogether) {
    ASSERT_TRUE(escritura.booIniciarTransaccion());
    EXPECT_TRUE(escritura.booEjecutarSQL("INSERT INTO [AVISOS] VALUES ('A1', 'Uno')", true, true));
    EXPECT_TRUE(escritura.booEjecutarListaSQL(rt::Items({"INSERT INTO [AVISOS] VALUES ('A2', 'Dos')"}), true, true));
    // A list inside the caller's transaction leaves the undoing to the caller.
    EXPECT_FALSE(escritura.booEjecutarListaSQL(rt::Items({"INSERT INTO [AVISOS] VALUES ('A1', 'Otra')"}), false, false));
    EXPECT_TRUE(escritura.booClaveDuplicada());
    EXPECT_TRUE(escritura.booEnTransaccion());
    EXPECT_EQ(Avisos(), Rows{});
    escritura.DeshacerTransaccion();
    EXPECT_EQ(Avisos(), Rows{});

    ASSERT_TRUE(escritura.booIniciarTransaccion());
    EXPECT_TRUE(escritura.booEjecutarSQL("INSERT INTO [AVISOS] VALUES ('A1', 'Uno')", true, true));
    EXPECT_TRUE(escritura.booConfirmarTransaccion());
    EXPECT_EQ(Avisos(), (Rows{{"A1", "Uno"}}));

    // Closing the database undoes an open transaction.
    ASSERT_TRUE(escritura.booIniciarTransaccion());
    EXPECT_TRUE(escritura.booEjecutarSQL("DELETE FROM [AVISOS]", true, true));
    escritura.CerrarBD();
    EXPECT_EQ(Avisos(), (Rows{{"A1", "Uno"}}));
    // Without a database every step fails with its box.
    dpx::test::Boxes()->Clear();
    EXPECT_FALSE(escritura.booIniciarTransaccion());
    EXPECT_FALSE(escritura.booConfirmarTransaccion(false));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 1u);
}

TEST_F(Grabacion, BoundValuesNeverChangeTheStatement) {
    const std::string nombre = "O'Brien'); DELETE FROM [AVISOS]; --";
    EXPECT_TRUE(escritura.booEjecutarSQL("INSERT INTO [AVISOS] ([NIF], [NOMBRE]) VALUES (?, ?)",
                                         {rt::Variant("A1"), rt::Variant(nombre)}, true, true));
    EXPECT_TRUE(escritura.booEjecutarSQL("INSERT INTO [AVISOS] ([NIF], [NOMBRE]) VALUES (?, ?)",
                                         {rt::Variant("A2"), rt::Null}, true, true));
    EXPECT_FALSE(escritura.booEjecutarSQL("INSERT INTO [AVISOS] ([NIF]) VALUES (?)", {rt::Variant("a1")}, true, false));
    EXPECT_TRUE(escritura.booClaveDuplicada());
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    auto filas = rt::Collection::New();
    EXPECT_TRUE(escritura.booRecuperarDatosSQL("SELECT [NIF], [NOMBRE] FROM [AVISOS] WHERE [NOMBRE] = ? OR [NIF] = ?",
                                               {rt::Variant(nombre), rt::Variant("a2")}, filas));
    EXPECT_EQ(Filas(filas), (Rows{{"A1", nombre}, {"A2", ""}}));
    EXPECT_TRUE(escritura.booRecuperarDatosSQL("SELECT [NIF] FROM [AVISOS] WHERE [NIF] = ?",
                                               {rt::Variant("' OR ''='")}, filas));
    EXPECT_EQ(filas->Count(), 0);

    // Keyed by column, and the failures of the text form.
    EXPECT_TRUE(escritura.booRecuperarDatosSQL("SELECT [NIF] FROM [AVISOS] WHERE [NIF] = ?", {rt::Variant("A1")},
                                               filas, true));
    EXPECT_EQ(rt::CStr(filas->ColAt(1)->Item("NIF")), "A1");
    EXPECT_FALSE(escritura.booRecuperarDatosSQL("  ", {}, filas));
    EXPECT_EQ(filas->Count(), 0);
    EXPECT_FALSE(escritura.booRecuperarDatosSQL("SELECT [NIF] FROM [AVISOS] WHERE [NIF] = ?", {}, filas));
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "booRecuperarDatos");
}

}  // namespace
