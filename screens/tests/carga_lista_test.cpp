// The grid controller's work without a window, on an installation built from
// the data set with a few declarations: the rows of the declaration list's
// connection loaded into instances, the query conditions (a value with an
// apostrophe among them), the search of the row to reselect, and loads that
// are never nested.
#include "CargaLista.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gespan/AdaptadoresGrid.h"
#include "gobj/clsgestorObjetos.h"
#include "installer.h"
#include "rt/collection.h"
#include "test_support.h"

namespace {

namespace d = gespan::detail;

std::string Cajas() {
    return dpx::test::BoxesText();
}

// The installation is built once for the suite, while each test loads its own managers from it.
// The tests here only read the declarations, so the counts they expect do not depend on the order
// they run in.
class Lista : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<dpx::test::TempDir>();
        // Has to come first: it puts into the temporary directory the databases that are opened
        // below and in SetUp.
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir_->str());
        auto declaraciones = db::OpenDatabase(dir_->file("HQ036W04.MDB"), false, false);
        // Three declarations: two for 11111111H and one for 22222222J, hence the counts of 2 and 3
        // in the tests. The doubled apostrophe is SQL quoting, so the stored name is D'Ors.
        declaraciones->ExecuteScript(
            "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('11111111H');"
            "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('22222222J');"
            "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES "
            "('11111111H', 'D''Ors', '036', '01-03-2004', '10:00:00');"
            "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES "
            "('11111111H', 'Alta', '037', '02-03-2004', '11:30:00');"
            "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES "
            "('22222222J', 'Otra', '036', '03-03-2004', '09:15:00');");
        declaraciones->Close();
    }
    static void TearDownTestSuite() { dir_.reset(); }

    // Object definitions and connections are read from the reference database, which is then
    // closed, so the loads work from what the managers hold in memory. The declarations database
    // stays open behind AlmacenSQL because the rows come from it.
    void SetUp() override {
        auto referencia = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(referencia->booConectar(dir_->file("HQ036R04.MDB"), false, true)) << Cajas();
        ASSERT_TRUE(objetos.booCargarGestorObjetos(*referencia)) << Cajas();
        auto conexionesSQL = std::make_shared<gescon::clsGestorConexSQL>();
        ASSERT_TRUE(conexionesSQL->booCargarConexiones(*referencia)) << Cajas();
        referencia->CerrarBD();
        conexiones = std::make_unique<gespan::ConexionesGrid>(conexionesSQL);
        auto baseDeclaraciones = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(baseDeclaraciones->booConectar(dir_->file("HQ036W04.MDB"), false, false)) << Cajas();
        declaraciones = std::make_unique<gespan::AlmacenSQL>(baseDeclaraciones);
    }

    // The rows of LISTA_DECLARACIONES under the conditions, as "NIF/NOMBRE".
    std::vector<std::string> Cargar(const rt::CollectionPtr& condiciones, bool* correcto = nullptr,
                                    int* eventos = nullptr) {
        // Each call replaces datos, so row positions worked out from one load are not valid after
        // the next.
        datos = rt::Collection::New();
        const bool ok =
            d::booCargarLista(objetos, *conexiones, *declaraciones, "LST02_ITEM", "LISTA_DECLARACIONES",
                              datos, condiciones, rt::Collection::New(), [&] {
                                  if (eventos) ++*eventos;
                                  return true;
                              });
        if (correcto) *correcto = ok;
        std::vector<std::string> filas;
        for (const auto& f : *datos)
            filas.push_back(rt::CStr(f.Col()->Item("NIF")) + "/" +
                            rt::CStr(f.Col()->Item("NOMBRE_DECLARACION")));
        return filas;
    }

    // The condition is added without a column and ResolverCampos then finds the column through the
    // connection, the same two calls that CondicionesGrid tests one by one.
    rt::CollectionPtr Condicion(const char* propiedad, const rt::Variant& valor) {
        rt::CollectionPtr c = rt::Collection::New();
        d::AgregarCondicion(c, propiedad, "=", valor, "");
        d::ResolverCampos(c, *conexiones, "LISTA_DECLARACIONES", "LST02_ITEM");
        return c;
    }

    static std::unique_ptr<dpx::test::TempDir> dir_;
    gobj::clsgestorObjetos objetos;
    std::unique_ptr<gespan::ConexionesGrid> conexiones;
    std::unique_ptr<gespan::AlmacenSQL> declaraciones;
    rt::CollectionPtr datos;
};

std::unique_ptr<dpx::test::TempDir> Lista::dir_;

TEST_F(Lista, LoadsTheConnectionsRowsAsInstancesFilteredByTheConditions) {
    bool correcto = false;
    int eventos = 0;
    const auto filas = Cargar(Condicion("NIF", std::string("11111111H")), &correcto, &eventos);
    EXPECT_TRUE(correcto) << Cajas();
    // Compared as sets because the order of the rows is not part of what is tested; the lines
    // below work out where each row landed.
    EXPECT_EQ(std::set<std::string>(filas.begin(), filas.end()),
              (std::set<std::string>{"11111111H/D'Ors", "11111111H/Alta"}));
    EXPECT_EQ(eventos, 2);  // pending events run after each row
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();

    // Every property of the item is filled from its column, in the order of
    // the connection's fields.
    const int32_t n = filas[0] == "11111111H/D'Ors" ? 1 : 2;
    // Positions count from 1. With two rows loaded, D'Ors is at 1 if it came first and otherwise
    // at 2.
    const rt::CollectionPtr fila = datos->ColAt(n);
    EXPECT_EQ(rt::CStr(fila->Item("MODELO")), "036");
    EXPECT_EQ(rt::CStr(fila->Item("FECHA")), "01-03-2004");
    EXPECT_EQ(rt::CStr(fila->Item("HORA")), "10:00:00");
    std::vector<std::string> claves;
    for (int32_t i = 1; i <= fila->Count(); ++i) claves.push_back(fila->KeyAt(i));
    // This order matters beyond this test: the next one refers to NIF and NOMBRE_DECLARACION by
    // their positions here, 4 and 5.
    EXPECT_EQ(claves, (std::vector<std::string>{"FECHA", "HORA", "MODELO", "NIF", "NOMBRE_DECLARACION"}));

    // An empty value puts no condition into the query.
    EXPECT_EQ(Cargar(Condicion("NIF", std::string(""))).size(), 3u);
    EXPECT_EQ(Cargar(rt::Collection::New()).size(), 3u);
}

TEST_F(Lista, AValueWithAnApostropheFiltersAsAValue) {
    EXPECT_EQ(Cargar(Condicion("NOMBRE_DECLARACION", std::string("D'Ors"))),
              std::vector<std::string>{"11111111H/D'Ors"});
    // Pasted into the SQL as it stands, this text would close the quotes and add a condition that
    // is true for all three rows. An empty result shows that it was compared as a plain name.
    EXPECT_TRUE(Cargar(Condicion("NOMBRE_DECLARACION", std::string("x' OR 'a'='a"))).empty());
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();

    // The row the window names is found at the position of its key.
    const auto filas = Cargar(Condicion("NIF", std::string("11111111H")));
    ASSERT_EQ(filas.size(), 2u);
    const int32_t dors = filas[0] == "11111111H/D'Ors" ? 1 : 2;
    // Fields are given by their position within the row, counted from 1: 4 is NIF and 5 is
    // NOMBRE_DECLARACION.
    rt::CollectionPtr campos = rt::Items({int16_t{4}, int16_t{5}});
    EXPECT_EQ(d::lngLineaSeleccion(datos, campos, rt::Items({"11111111H", "D'Ors"})), dors);
    // Alta is the other of the two rows: 3 - 1 gives 2 and 3 - 2 gives 1.
    EXPECT_EQ(d::lngLineaSeleccion(datos, campos, rt::Items({"11111111H", "Alta"})), 3 - dors);
    // The lower-case h matches no row, because values are compared with letter case, and no match
    // is answered with -1.
    EXPECT_EQ(d::lngLineaSeleccion(datos, campos, rt::Items({"11111111h", "Alta"})), -1);
}

TEST_F(Lista, AQueryThatCannotBeBuiltReadsNothing) {
    // Starts with an old row to show that a load which fails before reading still empties the
    // list, so no stale rows stay on view.
    datos = rt::Items({"fila vieja"});
    EXPECT_FALSE(d::booCargarLista(objetos, *conexiones, *declaraciones, "LST02_ITEM", "NO_EXISTE", datos,
                                   rt::Collection::New(), rt::Collection::New(), nullptr));
    EXPECT_EQ(datos->Count(), 0);
    EXPECT_GE(dpx::test::Boxes()->Count(), 1u);
}

TEST(SeleccionGrid, TheFirstRowWhoseValuesMatchExactly) {
    auto fila = [](const char* nif, int32_t n) {
        rt::CollectionPtr f = rt::Collection::New();
        f->Add(std::string(nif), "NIF");
        f->Add(n, "N");
        return f;
    };
    // Rows 2 and 3 differ only in the case of the letter, and rows 3 and 4 share "B", so a search
    // has to respect case and stop at the first match.
    rt::CollectionPtr datos = rt::Items({fila("A", 1), fila("b", 2), fila("B", 2), fila("B", 3)});
    struct Caso {
        rt::CollectionPtr campos;
        rt::CollectionPtr valores;
        int32_t fila;
    };
    // Searching "B" alone gives row 3, and adding 3 for the second field moves it to row 4,
    // whether given as a number or as text. The answer is -1 for an absent value, for more values
    // than fields, for no fields at all, and for field 9 of a row that has two.
    const Caso casos[] = {
        {rt::Items({int16_t{1}}), rt::Items({"B"}), 3},
        {rt::Items({int16_t{1}}), rt::Items({"b"}), 2},
        {rt::Items({int16_t{1}, int16_t{2}}), rt::Items({"B", int32_t{3}}), 4},
        {rt::Items({int16_t{1}, int16_t{2}}), rt::Items({"B", "3"}), 4},
        {rt::Items({int16_t{1}}), rt::Items({"C"}), -1},
        {rt::Items({int16_t{1}}), rt::Items({"A", int32_t{1}}), -1},
        {rt::Collection::New(), rt::Collection::New(), -1},
        {rt::Items({int16_t{9}}), rt::Items({"A"}), -1},
    };
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(d::lngLineaSeleccion(datos, casos[i].campos, casos[i].valores), casos[i].fila)
            << "caso " << i;
    EXPECT_EQ(d::lngLineaSeleccion(rt::Collection::New(), rt::Items({int16_t{1}}), rt::Items({"A"})), -1);
}

TEST(CondicionesGrid, AddedRemovedAndGivenTheirColumns) {
    rt::CollectionPtr c = rt::Collection::New();
    d::AgregarCondicion(c, "NIF", "=", std::string("1"), "");
    d::AgregarCondicion(c, "nif", "=", std::string("2"), "");
    d::AgregarCondicion(c, "NIF", "<>", std::string("3"), "OTRA_COLUMNA");
    // An empty column argument leaves the CAMPO key out altogether; it is not stored as an empty
    // text.
    EXPECT_FALSE(c->ColAt(1)->Contains("CAMPO"));
    EXPECT_EQ(rt::CStr(c->ColAt(3)->Item("CAMPO")), "OTRA_COLUMNA");

    // Of the three conditions this takes out the one with value "1". The "nif" one is spelled
    // differently, and the second "NIF" stays because one call removes one condition.
    d::QuitarCondicion(c, "NIF");  // only the first, letter case counts
    ASSERT_EQ(c->Count(), 2);
    EXPECT_EQ(rt::CStr(c->ColAt(1)->Item("VALOR")), "2");
    d::QuitarCondicion(c, "NADA");
    EXPECT_EQ(c->Count(), 2);

    struct Conexiones : gespan::IConexionesGrid {
        std::string strNombreCampoBas(std::string_view, std::string_view, std::string_view p) override {
            return p == "nif" ? "COL_NIF" : "";
        }
        bool booGenerarCONSULTA(std::string_view, rt::CollectionPtr&, rt::CollectionPtr&, rt::CollectionPtr&,
                                gobj::clsgestorObjetos&, std::string&) override {
            return false;
        }
        rt::Variant booBAS_MEM(std::string_view, rt::CollectionPtr&, rt::CollectionPtr&,
                               gobj::clsgestorObjetos&) override {
            return {};
        }
    } conexiones;
    d::AgregarCondicion(c, "X", "=", std::string("4"), "");
    // Three conditions go in: "nif" receives COL_NIF, the one that already had a column keeps it,
    // and "X", unknown to the connection, ends with an empty CAMPO. One box is shown for the whole
    // call.
    d::ResolverCampos(c, conexiones, "LISTA", "ITEM");
    EXPECT_EQ(rt::CStr(c->ColAt(1)->Item("CAMPO")), "COL_NIF");
    EXPECT_EQ(rt::CStr(c->ColAt(2)->Item("CAMPO")), "OTRA_COLUMNA");  // kept, with a box
    EXPECT_EQ(rt::CStr(c->ColAt(3)->Item("CAMPO")), "");
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Inicialización del Grid ...");
}

TEST(CargaSinAnidar, ARequestMadeDuringALoadRunsOnceAfterIt) {
    d::CargaSinAnidar cargas;
    std::vector<std::string> hechas;
    // A std::function, and not auto, because the lambda calls itself by name from inside the load.
    std::function<void(const std::string&, int)> cargar = [&](const std::string& nombre, int peticiones) {
        // The name and the count are captured by value: a postponed load runs after the call that
        // asked for it has returned, when references to its parameters would no longer be valid.
        cargas.Ejecutar([&, nombre, peticiones] {
            EXPECT_TRUE(cargas.EnCurso());
            hechas.push_back(nombre + "+");
            // Event handlers that run during the load ask for loads of their own.
            for (int i = 1; i <= peticiones; ++i) cargar(nombre + "." + std::to_string(i), 0);
            hechas.push_back(nombre + "-");
        });
    };
    cargar("a", 3);
    // While "a" runs, a.1, a.2 and a.3 are asked for, and each replaces the one waiting. Only a.3
    // runs, and only after "a-", so no load starts inside another.
    EXPECT_EQ(hechas, (std::vector<std::string>{"a+", "a-", "a.3+", "a.3-"}));
    EXPECT_FALSE(cargas.EnCurso());

    hechas.clear();
    // A later load runs alone, which shows that the replaced requests a.1 and a.2 were dropped and
    // not kept for afterwards.
    cargar("b", 0);
    EXPECT_EQ(hechas, (std::vector<std::string>{"b+", "b-"}));

    // A load that throws leaves the guard ready for the next one.
    EXPECT_THROW(cargas.Ejecutar([] { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(cargas.EnCurso());
    hechas.clear();
    cargar("c", 1);
    // After the exception, postponing still works as before: c.1 waits for "c-" and then runs
    // once.
    EXPECT_EQ(hechas, (std::vector<std::string>{"c+", "c-", "c.1+", "c.1-"}));
}

}  // namespace
