// The grid controller on a list window, over a declarations database made
// from the data set with a few declarations: the declaration list's
// connection LISTA_DECLARACIONES shown through the screen LST02_ITEM.
#include <gtest/gtest.h>

#include <QTimer>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Ficha.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gespan/AdaptadoresGrid.h"
#include "gespan/clsControladorGrid.h"
#include "installer.h"
#include "ui/testing/driver.h"

namespace {

using prueba::Cajas;

// The storage of the declarations, counting the queries it runs.
class AlmacenContado : public gespan::IAlmacenSQL {
  public:
    explicit AlmacenContado(std::shared_ptr<gespan::IAlmacenSQL> almacen) : almacen_(std::move(almacen)) {}
    bool booRecuperarDatosSQL(std::string_view sql, rt::CollectionPtr& datos) override {
        // Counted before the query is passed on, so one that fails counts too. The reload test
        // relies on this number to tell one load from two.
        ++consultas;
        return almacen_->booRecuperarDatosSQL(sql, datos);
    }
    int consultas = 0;

  private:
    std::shared_ptr<gespan::IAlmacenSQL> almacen_;
};

// The database folder is made once and shared by the tests, which only read from it, while the
// managers, the window and the grid are new for each test. Rows written by a test would show up in
// the ones after it.
class Grid : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<dpx::test::TempDir>();
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir_->str());
        auto base = db::OpenDatabase(dir_->file("HQ036W04.MDB"), false, false);
        std::string script =
            "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('11111111H');"
            "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('22222222J');"
            "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('33333333P');"
            "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES "
            "('11111111H', 'D''Ors', '036', '01-03-2004', '10:00:00');"
            "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES "
            "('11111111H', 'Alta', '037', '02-03-2004', '11:30:00');"
            "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES "
            "('22222222J', 'Otra', '036', '03-03-2004', '09:15:00');";
        // Thirty rows are more than the grid shows at once, which the scrolling test needs. Adding
        // 100 gives names from "Dec 101" to "Dec 130", all of the same length, so that sorting
        // them as text keeps their numeric order.
        for (int i = 1; i <= 30; ++i)
            script += "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES "
                      "('33333333P', 'Dec " + std::to_string(100 + i) + "', '036', '04-03-2004', '12:00:00');";
        base->ExecuteScript(script);
        // The database is closed here because SetUp opens the same file again for each test.
        base->Close();
    }
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override {
        auto referencia = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(referencia->booConectar(dir_->file("HQ036R04.MDB"), false, true));
        ASSERT_TRUE(objetos->booCargarGestorObjetos(*referencia));
        ASSERT_TRUE(pantallas->booCargarGestorPantallas(*referencia));
        auto conexionesSQL = std::make_shared<gescon::clsGestorConexSQL>();
        ASSERT_TRUE(conexionesSQL->booCargarConexiones(*referencia));
        // Objects, screens and connections have been read by now, so the reference database can be
        // closed. The one with the declarations stays open, as the grid queries it at each load.
        referencia->CerrarBD();
        conexiones = std::make_shared<gespan::ConexionesGrid>(conexionesSQL);
        auto declaraciones = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(declaraciones->booConectar(dir_->file("HQ036W04.MDB"), false, false));
        almacen = std::make_shared<AlmacenContado>(std::make_shared<gespan::AlmacenSQL>(declaraciones));

        lista = ui::qt::New<prueba::F_DECLARACIONES>();
        lista->Show();
        grid = lista->Control("grdLista");
        // Boxes put up while the fixture was being prepared are dropped, so a test that expects
        // none judges only its own steps.
        dpx::test::Boxes()->Clear();
    }

    // A controller as the declaration list sets it up: the row's key (NIF
    // and name, at their positions in a loaded row), the two buttons that
    // work on a row, the declarant's filter, the NIF column hidden.
    std::shared_ptr<gespan::clsControladorGrid> Controlador(const std::string& nif) {
        auto c = std::make_shared<gespan::clsControladorGrid>();
        c->AddCampoSeleccion(4);
        c->AddCampoSeleccion(5);
        c->AddControlDependiente("cmd", 1);
        c->AddControlDependiente("cmd", 2);
        c->AddCondicionConsulta("NIF", "=", nif);
        // Columns are counted from 1 here and from 0 in the grid: this sets the alignment read
        // back as ColAlignment 0, and the zero width given for column 5 is read back as ColWidth
        // 4.
        c->AddColumna(1, 600, 3);
        c->AddColumna(5, 0, 0);
        c->Inicializar(pantallas, conexiones, almacen, objetos, lista, "LISTA_DECLARACIONES", "LST02_ITEM", "C",
                       grid);
        return c;
    }
    void Cargar(gespan::clsControladorGrid& c, std::vector<rt::Variant> seleccion = {}, bool arriba = false) {
        // The stored selection is emptied first, so the values of an earlier load cannot take part
        // in this one.
        c.ValoresSeleccion_RESET();
        for (const auto& v : seleccion) c.ValoresSeleccion_ADD(v);
        c.CargarGrid(rt::Collection::New(), arriba);
    }
    std::vector<std::string> Fila(int32_t r) {
        std::vector<std::string> celdas;
        for (int32_t c = 0; c < grid->Get("Cols").ToLng(); ++c) celdas.push_back(grid->Get("TextMatrix", {r, c}).ToStr());
        return celdas;
    }
    // Row 0 holds the captions and is skipped. A set is returned so that the tests do not depend
    // on the order of the rows; equal names would merge, which is why the row count is checked
    // apart.
    std::set<std::string> Nombres() {
        std::set<std::string> n;
        for (int32_t r = 1; r < grid->Get("Rows").ToLng(); ++r) n.insert(Fila(r)[1]);
        return n;
    }
    bool Habilitado(int i) { return lista->Control("cmd", i)->Enabled(); }

    static std::unique_ptr<dpx::test::TempDir> dir_;
    std::shared_ptr<gobj::clsgestorObjetos> objetos = std::make_shared<gobj::clsgestorObjetos>();
    std::shared_ptr<gespan::clsGestorPantallas> pantallas = std::make_shared<gespan::clsGestorPantallas>();
    std::shared_ptr<gespan::ConexionesGrid> conexiones;
    std::shared_ptr<AlmacenContado> almacen;
    std::shared_ptr<prueba::F_DECLARACIONES> lista;
    ui::ControlRef grid;
};

std::unique_ptr<dpx::test::TempDir> Grid::dir_;

TEST_F(Grid, ShowsTheRowsUnderTheCaptionsOfEitherLanguage) {
    auto c = Controlador("11111111H");
    Cargar(*c);
    EXPECT_EQ(c->lngFilas(), 2);
    EXPECT_EQ(Fila(0), (std::vector<std::string>{"Modelo", "Nombre de la declaración", "Fecha", "Hora",
                                                  "NIF del declarante"}));
    EXPECT_EQ(Nombres(), (std::set<std::string>{"D'Ors", "Alta"}));
    // Grid row k shows Datos item k.
    for (int32_t k = 1; k <= 2; ++k)
        EXPECT_EQ(Fila(k)[1], rt::CStr(c->Datos()->ColAt(k)->Item("NOMBRE_DECLARACION")));
    EXPECT_EQ(Fila(1)[4], "11111111H");
    EXPECT_EQ(grid->Get("ColWidth", {4}).ToDbl(), 0);  // the hidden key
    EXPECT_EQ(grid->Get("ColAlignment", {0}).ToLng(), 3);
    // The language can be changed on a controller in use and takes effect at the next load.
    c->strIdioma = "E";
    Cargar(*c);
    EXPECT_EQ(Fila(0), (std::vector<std::string>{"Eredua", "Aitorpenaren izena", "Data", "Ordua",
                                                  "Aitortzailearen IFZ"}));
    // One caption row and two data rows: the second load replaced the rows of the first instead of
    // adding to them.
    EXPECT_EQ(grid->Get("Rows").ToLng(), 3);
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Grid, SelectsTheStoredRowAgainOrTheFirst) {
    auto c = Controlador("11111111H");
    Cargar(*c);
    // The row of "Alta" is looked up because the order is not fixed. With two rows the other one
    // is 3 - alta, so 1 gives 2 and 2 gives 1.
    const int32_t alta = rt::CStr(c->Datos()->ColAt(1)->Item("NOMBRE_DECLARACION")) == "Alta" ? 1 : 2;
    struct Caso {
        std::vector<rt::Variant> seleccion;
        int32_t fila;
    };
    for (const Caso& k : {Caso{{std::string("11111111H"), std::string("Alta")}, alta},
                          Caso{{std::string("11111111H"), std::string("D'Ors")}, 3 - alta},
                          Caso{{std::string("11111111H"), std::string("alta")}, 1},  // other letter case
                          Caso{{std::string("11111111H")}, 1},                       // not both values
                          Caso{{}, 1}}) {
        Cargar(*c, k.seleccion);
        // Both key values must match exactly for a row to be found again; a different letter case,
        // a missing value or no values at all lead to row 1.
        EXPECT_EQ(c->lngFilaSeleccionada(), k.fila);
        EXPECT_EQ(grid->Get("Row").ToLng(), k.fila);
        // Column 4 is the last of the five, so the selection spans the row, the hidden key
        // included.
        EXPECT_EQ(grid->Get("ColSel").ToLng(), 4);  // the whole row
    }
    EXPECT_TRUE(Habilitado(1) && Habilitado(2));
}

TEST_F(Grid, AnEmptyLoadLeavesOneBlankSelectedRowAndTheButtonsDisabled) {
    auto c = Controlador("11111111H");
    // A load with rows comes first to enable the buttons; without it their disabled state below
    // could simply be the initial one.
    Cargar(*c);
    EXPECT_TRUE(Habilitado(1));
    c->RemoveCondicionConsulta("NIF");
    c->AddCondicionConsulta("NIF", "=", std::string("99999999R"), "NIF");
    Cargar(*c);
    EXPECT_EQ(c->lngFilas(), 0);
    // The caption row and one blank row remain. The blank row is also the selected one, so
    // lngFilaSeleccionada can be 1 while lngFilas is 0: a caller must look at lngFilas before
    // using the row.
    EXPECT_EQ(grid->Get("Rows").ToLng(), 2);
    EXPECT_EQ(Fila(1), std::vector<std::string>(5, ""));
    EXPECT_EQ(Fila(0)[0], "Modelo");
    EXPECT_EQ(c->lngFilaSeleccionada(), 1);
    EXPECT_FALSE(Habilitado(1) || Habilitado(2));
    EXPECT_TRUE(Habilitado(0));  // not a dependent control
    // Another controller on the same grid loads one row and enables the buttons again. The
    // temporary pointer lives until the end of this statement, long enough for the load.
    Cargar(*Controlador("22222222J"));
    EXPECT_TRUE(Habilitado(1) && Habilitado(2));
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Grid, AValueWithAnApostropheFiltersAsAValue) {
    auto c = Controlador("11111111H");
    c->AddCondicionConsulta("NOMBRE_DECLARACION", "=", std::string("D'Ors"), "NOMBRE_DECLARACION");
    Cargar(*c);
    EXPECT_EQ(Nombres(), std::set<std::string>{"D'Ors"});
    c->RemoveCondicionConsulta("NOMBRE_DECLARACION");
    // Pasted as it stands between quotes, this text would close the string and add a condition
    // that is true for any row. As a plain value it equals no name, so no rows are expected.
    c->AddCondicionConsulta("NOMBRE_DECLARACION", "=", std::string("x' OR 'a'='a"), "NOMBRE_DECLARACION");
    Cargar(*c);
    EXPECT_EQ(c->lngFilas(), 0);
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Grid, ARowOutOfSightIsScrolledToTheTopOnlyWhenAsked) {
    auto c = Controlador("33333333P");
    Cargar(*c);
    ASSERT_EQ(c->lngFilas(), 30);
    const int32_t k = 25;
    const rt::CollectionPtr fila = c->Datos()->ColAt(k);
    // The key is copied out before the next load, which brings in new data.
    const std::vector<rt::Variant> clave = {fila->Item("NIF"), fila->Item("NOMBRE_DECLARACION")};
    // Not asked, the grid scrolls only as far as showing the row takes.
    Cargar(*c, clave, false);
    ui::test::D().Settle();
    EXPECT_EQ(c->lngFilaSeleccionada(), k);
    EXPECT_TRUE(grid->Get("RowIsVisible", {k}).ToBool());
    // Row 25 is visible but not at the top: the grid moved down just far enough to show it.
    EXPECT_LT(grid->Get("TopRow").ToLng(), k);
    Cargar(*c, clave, true);
    ui::test::D().Settle();
    // The same row now comes first, even though only rows 25 to 30 are left to show below it.
    EXPECT_EQ(grid->Get("TopRow").ToLng(), k);
    // A row in sight does not move the grid.
    const rt::CollectionPtr segunda = c->Datos()->ColAt(2);
    Cargar(*c, {segunda->Item("NIF"), segunda->Item("NOMBRE_DECLARACION")}, true);
    ui::test::D().Settle();
    // The previous load left row 25 at the top, so a top row of 1 shows that a load starts again
    // from the beginning. Row 2 is in sight from there, and asking for the top does not move it.
    EXPECT_EQ(grid->Get("TopRow").ToLng(), 1);
}

TEST_F(Grid, AReloadAskedForDuringALoadRunsOnceAfterIt) {
    auto c = Controlador("11111111H");
    // Handlers that run while the load lets events run ask for two reloads.
    bool pedidas = false;
    // A timer of zero fires as soon as events are processed, which first happens inside Cargar
    // below. Its handler therefore runs in the middle of the load, while the variables it captures
    // by reference still exist.
    QTimer::singleShot(0, [&] {
        pedidas = true;
        c->CargarGrid(rt::Collection::New());
        c->CargarGrid(rt::Collection::New());
        // Nothing was nested: the rows of the running load are still coming.
        EXPECT_EQ(almacen->consultas, 1);
    });
    Cargar(*c);
    // Makes sure the handler did run during the load; otherwise the counts below would say nothing
    // about reloads.
    EXPECT_TRUE(pedidas);
    // One query for the running load and one more for both requests together. The postponed reload
    // has already finished when Cargar returns, so the rows can be read at once.
    EXPECT_EQ(almacen->consultas, 2);
    EXPECT_EQ(c->lngFilas(), 2);
    EXPECT_EQ(Nombres(), (std::set<std::string>{"D'Ors", "Alta"}));
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

TEST_F(Grid, AWindowClosedDuringALoadEndsItQuietly) {
    auto c = Controlador("33333333P");
    // A weak pointer watches the window without keeping it alive, so it can show whether the
    // controller holds on to it.
    std::weak_ptr<prueba::F_DECLARACIONES> ventana = lista;
    QTimer::singleShot(0, [&] {
        ui::test::D().Close(*lista);
        lista.reset();  // nobody holds the window any more
    });
    Cargar(*c);
    // Fewer than the 30 rows were loaded, so the load stopped where the window went away. The grid
    // reference outlives the window too and reports that its control is gone.
    EXPECT_LT(c->lngFilas(), 30);
    EXPECT_FALSE(grid->Alive());
    EXPECT_TRUE(ventana.expired());
    // The controller outlives its window and loads nothing into it.
    Cargar(*c);
    // With no window left there is no selected row, and the attempt puts up no box.
    EXPECT_EQ(c->lngFilaSeleccionada(), 0);
    EXPECT_TRUE(Cajas().empty()) << testing::PrintToString(Cajas());
}

}  // namespace
