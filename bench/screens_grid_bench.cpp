// The grid controller loading a list window's grid (the declaration list:
// connection LISTA_DECLARACIONES, screen LST02_ITEM) from a declarations
// database of one declarant with N declarations, against filling the same
// grid from a bare sqlite3 SELECT of the same rows (one tab-joined line per
// row straight into the grid, the captions, no conversions, no events), for
// 5,000 and 10,000 rows in one run.
//
// Targets: ours at most 3x the reference for 10,000 rows, and growing
// linearly (10,000 rows at most 2.2x 5,000).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/release/bin/bench_screens_grid

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gespan/AdaptadoresGrid.h"
#include "gespan/clsControladorGrid.h"
#include "gespan/clsGestorPantallas.h"
#include "gobj/clsgestorObjetos.h"
#include "installer.h"
#include "rt/collection.h"
#include "ui/qt/application.h"
#include "ui/qt/flexgrid.h"
#include "ui/qt/form.h"
#include "ventanas_bench.h"

namespace fs = std::filesystem;

namespace {

// The declarants and how many declarations each has.
const std::map<int, std::string> kDeclarantes = {{5000, "55555555K"}, {10000, "11111111H"}};

// A list window with one grid, made without a layout file.
class Lista : public ui::qt::Form {
  public:
    Lista() : Form("F_LISTA_BENCH") {}
    // Stays null until CreateWindow has run. The grid is made as a child of the window, so this
    // pointer must not be used once the form is unloaded.
    ui::qt::FlexGridWidget* grid = nullptr;

  protected:
    QWidget* CreateWindow() override {
        auto* w = new ui::qt::FormWindow<QWidget>(*this);
        w->setObjectName("F_LISTA_BENCH");
        w->resize(700, 400);
        grid = new ui::qt::FlexGridWidget(w);
        grid->setObjectName("grdLista");
        grid->setGeometry(0, 0, 700, 400);
        grid->SetCols(5);
        grid->SetFixedCols(0);
        // Row 0 carries the captions and row 1 is a spare blank one. BM_SelectDirecto counts on
        // this shape: it inserts from row 1 on and takes the spare off at the end.
        grid->SetRows(2);
        return w;
    }
};

// What both benchmarks share: a temporary installation with its declarations written, the managers
// loaded from the reference database, and the shown window whose grid both of them fill. Building
// it is slow, so it is made once, through I().
struct Instalacion {
    fs::path carpeta;
    std::shared_ptr<gobj::clsgestorObjetos> objetos = std::make_shared<gobj::clsgestorObjetos>();
    std::shared_ptr<gespan::clsGestorPantallas> pantallas = std::make_shared<gespan::clsGestorPantallas>();
    std::shared_ptr<gespan::ConexionesGrid> conexiones;
    std::shared_ptr<gespan::AlmacenSQL> declaraciones;
    std::shared_ptr<Lista> lista;

    Instalacion() {
        carpeta = banco::CarpetaTemporal("bench_screens_grid_");
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", carpeta.string());
        auto base = db::OpenDatabase((carpeta / "HQ036W04.MDB").string(), false, false);
        std::string script;
        for (const auto& [n, nif] : kDeclarantes) {
            script += "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('" + nif + "');";
            // The numbered name makes every row of a declarant different, as date and time are the
            // same for all. Without it the SELECT DISTINCT of the reference would fold rows
            // together and the count check would fail. MODELO is "037" when i is a multiple of 3
            // (0, 3, 6) and "036" otherwise.
            for (int i = 0; i < n; ++i)
                script += "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [FECHA], [HORA]) VALUES ('" +
                          nif + "', 'Declaración " + std::to_string(100000 + i) + "', '" +
                          (i % 3 ? "036" : "037") + "', '01-03-2004', '10:00:00');";
        }
        base->ExecuteScript(script);
        // The writing connection ends here, because the same file is opened again below for the
        // controller and later by the bare SELECT.
        base->Close();

        gesbd::clsInterfazAlmacDAO36 referencia;
        referencia.booConectar((carpeta / "HQ036R04.MDB").string(), false, true);
        // The objects, the screens and the connections are all read from the reference database,
        // so the three loads must come before CerrarBD.
        objetos->booCargarGestorObjetos(referencia);
        pantallas->booCargarGestorPantallas(referencia);
        auto conexionesSQL = std::make_shared<gescon::clsGestorConexSQL>();
        conexionesSQL->booCargarConexiones(referencia);
        referencia.CerrarBD();
        conexiones = std::make_shared<gespan::ConexionesGrid>(conexionesSQL);
        auto almacen = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        almacen->booConectar((carpeta / "HQ036W04.MDB").string(), false, false);
        declaraciones = std::make_shared<gespan::AlmacenSQL>(almacen);
        lista = ui::qt::New<Lista>();
        // Both benchmarks need the grid that CreateWindow makes: one finds it by its object name
        // "grdLista", the other through the `grid` pointer.
        lista->Show();
    }
    ~Instalacion() {
        // The window is unloaded first, then the last reference held here is dropped, and then the
        // pending deletes are run, so that no widget outlives this object. The folder goes last,
        // and the error_code form keeps a failed removal from throwing out of the destructor.
        ui::qt::ForceUnload(*lista);
        lista.reset();
        ui::qt::FlushDeferredDeletes();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
};

// Made at the first benchmark, gone before the windows layer.
std::unique_ptr<Instalacion> g_instalacion;

// Builds the installation on the first call and hands out the same one afterwards. The benchmarks
// call it before their timed loop, so the set-up is not measured.
Instalacion& I() {
    if (!g_instalacion) g_instalacion = std::make_unique<Instalacion>();
    return *g_instalacion;
}

void BM_CargarGrid(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Instalacion& i = I();
    auto controlador = std::make_shared<gespan::clsControladorGrid>();
    controlador->AddCampoSeleccion(4);
    controlador->AddCampoSeleccion(5);
    controlador->AddCondicionConsulta("NIF", "=", kDeclarantes.at(n));
    // The controller is set up once, outside the loop. Only the reset of the selection, the load
    // and the flush are timed.
    controlador->Inicializar(i.pantallas, i.conexiones, i.declaraciones, i.objetos, i.lista, "LISTA_DECLARACIONES",
                             "LST02_ITEM", "C", i.lista->Control("grdLista"));
    for (auto _ : state) {
        controlador->ValoresSeleccion_RESET();
        controlador->CargarGrid(rt::Collection::New());
        // Flush is inside the measured work here and in the reference, so both pay for bringing
        // the grid up to date.
        i.lista->grid->Flush();
        if (controlador->lngFilas() != n) state.SkipWithError("la carga no dio las filas");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The reference: the rows the connection selects, straight into the grid.
int Comparar(void*, int n1, const void* a, int n2, const void* b) {
    // Compares the common length ignoring ASCII case, then lets the shorter text go first: "ABC"
    // against "abcd" is equal over 3 characters, and 3 - 4 gives -1.
    const int r = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), n1 < n2 ? n1 : n2);
    return r != 0 ? r : n1 - n2;
}

void BM_SelectDirecto(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Instalacion& i = I();
    sqlite3* db = nullptr;
    sqlite3_open_v2((i.carpeta / "HQ036W04.MDB").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite keeps collations per connection. A statement that has to compare a column declared
    // with JETNOCASE fails unless the name is registered on this one.
    sqlite3_create_collation_v2(db, "JETNOCASE", SQLITE_UTF8, nullptr, Comparar, nullptr);
    const std::string nif = kDeclarantes.at(n);
    ui::qt::FlexGridWidget* grid = i.lista->grid;
    const char* const rotulos[] = {"Modelo", "Nombre de la declaración", "Fecha", "Hora", "NIF del declarante"};
    for (auto _ : state) {
        // Cuts the rows of the previous pass down to the caption row and one spare. Whatever the
        // spare still holds is pushed down by the inserts and removed after them.
        grid->SetRows(2);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT DISTINCT [FECHA], [HORA], [MODELO], [NIF], [NOMBRE_DECLARACION] FROM [CABECERA] "
                           "WHERE [NIF] = ?",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
        int fila = 0;
        // The text SQLite returns is valid only until the next step, so it is copied into a
        // QString at once.
        auto texto = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The query gives date, time, form, NIF and name as columns 0 to 4; taking them as 2,
            // 4, 0, 1, 3 puts them in the order of `rotulos`.
            const QString linea = texto(2) + '\t' + texto(4) + '\t' + texto(0) + '\t' + texto(1) + '\t' + texto(3);
            grid->AddItem(linea, ++fila);
        }
        sqlite3_finalize(st);
        for (int c = 0; c < 5; ++c) grid->SetTextMatrix(0, c, QString::fromUtf8(rotulos[c]));
        // For 5,000 rows the grid has 2 + 5,000 rows at this point. Removing the last one, the
        // spare, leaves the captions and the data in rows 1 to 5,000.
        grid->RemoveItem(grid->Rows() - 1);
        grid->Flush();
        if (fila != n) state.SkipWithError("la consulta no dio las filas");
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * n);
}

// Each argument is both the number of rows expected and the key into kDeclarantes. A size without
// an entry there makes `at` throw, so a new size needs its declarant first.
BENCHMARK(BM_CargarGrid)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectDirecto)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace


int main(int argc, char** argv) {
    return banco::Ejecutar(argc, argv, {}, [] { g_instalacion.reset(); });
}
