// The declarant list and the provisional NIF, each against a reference on
// the same work in one run, on copies of the installed declarations
// database:
//
//   BM_ListaDeclarantes           opening the declarant list F_DECLARANTE_LISTA
//                                 (by name, as the main window opens it) on
//                                 10,000 declarants whose names hold "ñ" and
//                                 accents: its captions, the grid controller's
//                                 load of the rows and the grid filled, shown
//   BM_ListaDeclarantesSqlite     the same view read with the bare sqlite3
//                                 API into a Qt item model shown in a table
//                                 view of a window
//   BM_NifProvisional             the first free provisional NIF with 9,998 of
//                                 the 9,999 numbers taken: one query of the
//                                 taken numbers (hq::NifProvisional::strLibre)
//   BM_NifProvisionalConsultaPorNumero   one query per candidate, SOLIC0001
//                                 to SOLIC9999, until one is free
//
// Targets: BM_ListaDeclarantes at most 3x BM_ListaDeclarantesSqlite;
// BM_NifProvisional under 20 ms.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/release/bin/bench_lists

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <string>

#include "NifProvisional.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gespan/clsGestorPantallas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ventanas_bench.h"

namespace fs = std::filesystem;
namespace G = hq::VarGlobal;

namespace {

constexpr int kDeclarantes = 10000;
constexpr int kLibre = 9999;

// An installation with its managers as the program loads them for the lists.
struct Mundo {
    fs::path carpeta;
    std::string listas;   // the declarations database of the list
    std::string numeros;  // the one of the provisional numbers
    gesbd::clsInterfazAlmacDAO36 almacen;

    Mundo() {
        rt::SetMessagePresenter(std::make_shared<banco::Silencio>());
        carpeta = banco::CarpetaTemporal("dpx-bench-listas-");
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", carpeta.string());
        rt::SetAppPath(carpeta.string());
        listas = (carpeta / "HQ036W04.MDB").string();
        numeros = (carpeta / "NUMEROS.MDB").string();
        fs::copy_file(listas, numeros);

        // 10,000 declarants, their names with "ñ" and accents.
        const char* apellidos[] = {"NUÑEZ", "ÁLVAREZ", "PEÑA", "GARCÍA", "LÓPEZ", "MUÑOZ", "IBÁÑEZ", "ZUBIZARRETA"};
        auto base = db::OpenDatabase(listas);
        base->BeginTrans();
        for (int i = 0; i < kDeclarantes; ++i) {
            char nif[16];
            std::snprintf(nif, sizeof nif, "%08dA", 10000000 + i);
            const std::string nombre = std::string(apellidos[i % 8]) + " " + apellidos[(i / 8) % 8] + " JOSÉ MARÍA " +
                                       std::to_string(i);
            base->Execute("INSERT INTO [PERSONAS] ([NIF], [NOM], [PRO]) VALUES (?, ?, 'ARNELIA')", {std::string(nif), nombre},
                          db::dbFailOnError);
            base->Execute("INSERT INTO [DECLARANTES] ([NIF], [COD_PRO]) VALUES (?, 53)", {std::string(nif)},
                          db::dbFailOnError);
        }
        base->CommitTrans();
        base->Close();
        // Every provisional number but the last is taken, so that the search
        // by number runs through all of them.
        base = db::OpenDatabase(numeros);
        base->BeginTrans();
        for (int i = 1; i <= 9999; ++i)
            if (i != kLibre)
                base->Execute("INSERT INTO [DECLARANTES] ([NIF]) VALUES (?)", {hq::NifProvisional::strNif(i)},
                              db::dbFailOnError);
        base->CommitTrans();
        base->Close();
        almacen.booConectar(numeros, false, false);

        G::objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        G::objBDLectura->booConectar((carpeta / "HQ036R04.MDB").string(), false, true);
        G::objGestorPantallas = std::make_shared<gespan::clsGestorPantallas>();
        G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura);
        G::objGestorObjetos = std::make_shared<gobj::clsgestorObjetos>();
        G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura);
        G::objGestorConexSQL = std::make_shared<gescon::clsGestorConexSQL>();
        G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura);
        G::objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        G::objBDEscritura->booConectar(listas, false, false);
    }
    ~Mundo() {
        almacen.CerrarBD();
        G::objBDEscritura->CerrarBD();
        G::objBDLectura->CerrarBD();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
};

Mundo& ElMundo() {
    static Mundo mundo;
    return mundo;
}

void BM_ListaDeclarantes(benchmark::State& state) {
    ElMundo();
    for (auto _ : state) {
        ui::FormRef lista = ui::CreateForm("F_DECLARANTE_LISTA");
        rt::CollectionPtr declarante = rt::Collection::New();
        G::objGestorObjetos->booCrearObjeto("DECLARANTE", declarante);
        lista->Get("Datos").Col()->Add(declarante, "DECLARANTE");
        lista->Show(ui::vbModeless);
        auto& form = dynamic_cast<ui::qt::Form&>(*lista);
        ui::qt::FlushViews(form.Window());
        form.Window()->grab();
        if (lista->Control("grdDeclarantes")->Get("Rows").ToLng() != kDeclarantes + 1)
            state.SkipWithError("the list does not hold every declarant");
        ui::qt::ForceUnload(form);
        lista.reset();
        ui::qt::FlushDeferredDeletes();
    }
    state.SetItemsProcessed(state.iterations() * kDeclarantes);
}

// The view orders by name as the declarations database compares texts:
// Latin-1 letters folded, "Á" beside "A".
int Comparar(void*, int n1, const void* a, int n2, const void* b) {
    return db::CompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(n1)),
                           std::string_view(static_cast<const char*>(b), static_cast<size_t>(n2)));
}

void BM_ListaDeclarantesSqlite(benchmark::State& state) {
    Mundo& m = ElMundo();
    sqlite3* bd = nullptr;
    sqlite3_open_v2(m.listas.c_str(), &bd, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation_v2(bd, "JETNOCASE", SQLITE_UTF8, nullptr, Comparar, nullptr);
    for (auto _ : state) {
        QWidget ventana;
        ventana.resize(616, 382);
        auto* tabla = new QTableView(&ventana);
        tabla->setGeometry(14, 40, 483, 317);
        tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QStandardItemModel modelo(0, 3);
        modelo.setHorizontalHeaderLabels({"NIF", "NIF", "Apellidos y nombre o razón social"});
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(bd, "SELECT [NIF], [NIF_PAN], [NOMBRE] FROM [LISTA_DECLARANTES]", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QList<QStandardItem*> fila;
            for (int c = 0; c < 3; ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                fila.append(new QStandardItem(QString::fromUtf8(t ? reinterpret_cast<const char*>(t) : "")));
            }
            modelo.appendRow(fila);
        }
        sqlite3_finalize(st);
        tabla->setModel(&modelo);
        tabla->setColumnHidden(0, true);
        ventana.show();
        QCoreApplication::processEvents();
        ventana.grab();
        if (modelo.rowCount() != kDeclarantes) state.SkipWithError("the view does not hold every declarant");
    }
    sqlite3_close(bd);
    state.SetItemsProcessed(state.iterations() * kDeclarantes);
}

void BM_NifProvisional(benchmark::State& state) {
    Mundo& m = ElMundo();
    for (auto _ : state) {
        const std::string nif = hq::NifProvisional::strLibre(m.almacen);
        if (nif != hq::NifProvisional::strNif(kLibre)) state.SkipWithError("wrong number");
        benchmark::DoNotOptimize(nif);
    }
}

void BM_NifProvisionalConsultaPorNumero(benchmark::State& state) {
    Mundo& m = ElMundo();
    for (auto _ : state) {
        std::string nif;
        for (int i = 1; i <= 9999 && nif.empty(); ++i) {
            const std::string candidato = hq::NifProvisional::strNif(i);
            rt::CollectionPtr filas = rt::Collection::New();
            if (m.almacen.booRecuperarDatosSQL("SELECT NIF FROM DECLARANTES WHERE NIF = '" + candidato + "'", filas) &&
                filas->Count() == 0)
                nif = candidato;
        }
        if (nif != hq::NifProvisional::strNif(kLibre)) state.SkipWithError("wrong number");
    }
}

BENCHMARK(BM_ListaDeclarantes)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ListaDeclarantesSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_NifProvisional)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_NifProvisionalConsultaPorNumero)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    return banco::Ejecutar(argc, argv);
}
