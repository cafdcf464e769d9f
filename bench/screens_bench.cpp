// Loading the screen definitions (bindings, captions and formats) from a
// reference database through the screen manager and the database storage,
// against a bare sqlite3 read of the same rows with the same statements, for
// 6,000 bindings, 6,000 captions and 30 formats and for twice as many.
//
// Targets: ours at most 2x the reference; ours for twice the rows at most
// 2.2x ours for the rows once. BM_LecturaAlmacen, the database storage's
// read of the same three tables alone, shows how much of ours is the read,
// and BM_LecturaRecordset, the database layer's snapshots of the same
// statements with every value looked at, how much of that is the layer under
// the storage.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "banco_bench.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gespan/clsGestorPantallas.h"
#include "installer.h"
#include "rt/collection.h"
#include "rt/strings.h"

namespace fs = std::filesystem;

namespace {

// Fixes the row counts: 100 screens give 100 * 60 = 6,000 bindings and as many captions, 200
// screens give 12,000 of each.
constexpr int kControlesPorPantalla = 60;

// A reference database with `pantallas` screens of 60 bindings and 60
// captions each and `formatos` formats.
std::string CrearReferencia(const fs::path& carpeta, int pantallas, int formatos) {
    // The number of screens goes into both the folder and the database name, so the two sizes can
    // sit in one temporary folder without overwriting each other.
    const fs::path datos = carpeta / ("datos_" + std::to_string(pantallas));
    fs::create_directories(datos / "schema");
    for (const char* tabla : {"INTERFACES_PAN", "DEFINICIONES_PAN", "INTERFACES_PAN_FORMATOS"})
        fs::copy_file(fs::path(DPX_SOURCE_DIR) / "data/reference/schema" / (std::string(tabla) + ".sql"),
                      datos / "schema" / (std::string(tabla) + ".sql"));
    static const char* const kGenericos[] = {"FECHA", "HORA", "IMPORTE", "NUMERO", "CODIGO", "TEXTO"};
    std::ofstream f(datos / "INTERFACES_PAN_FORMATOS.tsv");
    f << "FORMATO\tFORMATO_GENERICO\tSEPARADORES_MILES\tSIGNO\tLONGITUD\tDECIMALES\tCEROS_IZQUIERDA\t"
         "CEROS_DERECHA\tMAYUSCULAS\tMOSTRAR_CERO\tPUNTO_COMA\tCUALQUIER_CARACTER\tALFABETICOS\tDIGITOS\t"
         "ESPACIOS\tOTROS_CARACTERES\tPROHIBIDOS\n";
    // Each row must fill the 17 columns of the header in the same order; the last two are left
    // empty. Row 7, for example, is FORMATO_7 with generic HORA (7 % 6 = 1), length 7 and 1
    // decimal.
    for (int i = 0; i < formatos; ++i)
        f << "FORMATO_" << i << "\t" << kGenericos[i % 6] << "\tS\tN\t" << (i % 12) << "\t" << (i % 3)
          << "\tS\tN\tN\tN\tN\tS\tN\tN\tN\t\t\n";
    f.close();
    std::ofstream b(datos / "INTERFACES_PAN.tsv");
    std::ofstream d(datos / "DEFINICIONES_PAN.tsv");
    b << "PANTALLA\tOBJETO\tPROPIEDAD\tCONTROL\tINDICE\tTIPOCONTROL\tFORMATO\tALINEACION\n";
    d << "PANTALLA\tCONTROL\tINDICE\tDES_CAS\tDES_EUS\tTIPOCONTROL\n";
    for (int p = 0; p < pantallas; ++p) {
        const std::string pantalla = "F_PANTALLA_" + std::to_string(p);
        // The index c is what makes each row of a screen distinct, as the control name only
        // alternates between chk (even) and txt (odd). SELECT DISTINCT therefore drops none of
        // them. The remainder keeps every binding on a format that exists: with 30 formats,
        // controls 0 and 30 share FORMATO_0; with 60, each control of a screen has its own.
        for (int c = 0; c < kControlesPorPantalla; ++c) {
            const std::string control = c % 2 ? "txt" : "chk";
            b << pantalla << "\tDECLARACION\tPROPIEDAD_" << c << "\t" << control << "\t" << c
              << "\tCUSTOM_TEXTBOX\tFORMATO_" << (c % formatos) << "\tIZQ\n";
            d << pantalla << "\tlbl\t" << c << "\tEtiqueta de la casilla " << c << "\tLaukiaren etiketa " << c
              << "\tLABEL\n";
        }
    }
    // The streams are still in scope when the script is built from this folder, so they are closed
    // here to get their buffered rows onto disk first.
    b.close();
    d.close();
    const std::string fichero = (carpeta / ("HQ036R04_" + std::to_string(pantallas) + ".MDB")).string();
    db::CreateDatabaseFromScript(fichero, install::BuildScript(datos.string()));
    return fichero;
}

// Owns the temporary folder and both databases for the whole process: the constructor builds them,
// the destructor removes them.
struct Referencias {
    fs::path carpeta;
    std::map<int, std::string> ficheros;  // by number of screens
    Referencias() {
        carpeta = banco::CarpetaTemporal("bench_screens_");
        ficheros[100] = CrearReferencia(carpeta, 100, 30);
        // The formats double along with the screens, so all three tables have exactly twice the
        // rows and the two times can be compared directly.
        ficheros[200] = CrearReferencia(carpeta, 200, 60);
    }
    ~Referencias() {
        // With an error code remove_all reports a failed deletion instead of throwing, which from
        // a destructor would end the process.
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
};

// The databases are built on the first call and shared by every benchmark after it. The callers
// make that call before their timing loop, so the building is not measured. Only 100 and 200 are
// valid; at() throws for any other number.
const std::string& Fichero(int pantallas) {
    static Referencias r;
    return r.ficheros.at(pantallas);
}

void BM_CargarGestorPantallas(benchmark::State& state) {
    const int pantallas = static_cast<int>(state.range(0));
    gesbd::clsInterfazAlmacDAO36 referencia;
    if (!referencia.booConectar(Fichero(pantallas), false, true)) {
        state.SkipWithError("no se abre la base de referencia");
        return;
    }
    // The connection is opened once, outside the timing. Each pass loads into a new manager, so no
    // pass finds definitions left by the one before.
    for (auto _ : state) {
        auto gestor = std::make_shared<gespan::clsGestorPantallas>();
        if (!gestor->booCargarGestorPantallas(referencia)) state.SkipWithError("la carga falló");
        benchmark::DoNotOptimize(gestor->Interfaces()->Count());
    }
    // Counts bindings and captions only: 100 screens report 12,000 rows, and the 30 formats are
    // left out.
    state.counters["filas"] = pantallas * kControlesPorPantalla * 2;
}

void BM_LecturaAlmacen(benchmark::State& state) {
    const int pantallas = static_cast<int>(state.range(0));
    gesbd::clsInterfazAlmacDAO36 referencia;
    if (!referencia.booConectar(Fichero(pantallas), false, true)) {
        state.SkipWithError("no se abre la base de referencia");
        return;
    }
    // This manager is never loaded; it only supplies the field, table and ordering lists that the
    // storage needs for its reads.
    const gespan::clsGestorPantallas listas;
    struct Tabla {
        rt::CollectionPtr campos, tablas, orden;
    };
    const Tabla tablas[] = {
        {listas.Formatos_Campos(), listas.Formatos_Tablas(), listas.Formatos_CamposOrdenacion()},
        {listas.Interfaces_Campos(), listas.Interfaces_Tablas(), listas.Interfaces_CamposOrdenacion()},
        {listas.Definiciones_Campos(), listas.Definiciones_Tablas(), listas.Definiciones_CamposOrdenacion()}};
    rt::CollectionPtr opciones = rt::Collection::New();
    for (auto _ : state) {
        for (Tabla t : tablas) {
            // A new collection for each table keeps the rows of one read from piling up on those
            // of another.
            rt::CollectionPtr filas = rt::Collection::New();
            if (!referencia.booRecuperarDatos(t.campos, t.tablas, opciones, t.orden, filas))
                state.SkipWithError("la lectura falló");
            benchmark::DoNotOptimize(filas->Count());
        }
    }
    state.counters["filas"] = pantallas * kControlesPorPantalla * 2;
}

// The reference: the same statements the storage runs, every value read as
// text into a list of rows.
int Comparar(void*, int n1, const void* a, int n2, const void* b) {
    // SQLite passes lengths with the texts and does not promise a terminator, so only the shorter
    // length is compared, ignoring ASCII case. On a tie the shorter text sorts first: "ABC"
    // against "abcd" matches over 3 characters and gives 3 - 4 = -1.
    const int r =
        sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), n1 < n2 ? n1 : n2);
    return r != 0 ? r : n1 - n2;
}

void Leer(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& filas) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const int columnas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> fila;
        fila.reserve(static_cast<size_t>(columnas));
        for (int i = 0; i < columnas; ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            // A NULL column comes back as a null pointer, which std::string cannot be built from,
            // so it becomes an empty text. The copy is needed because SQLite's pointer does not
            // outlive the next step.
            fila.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
}

// The order is formats, bindings, captions; BM_LecturaSqlite picks the statements by position, so
// a reordering here must be followed there.
const char* const kConsultas[] = {
    "SELECT DISTINCT [FORMATO], [FORMATO_GENERICO], [SEPARADORES_MILES], [SIGNO], [LONGITUD], "
    "[DECIMALES], [CEROS_IZQUIERDA], [CEROS_DERECHA], [MAYUSCULAS], [MOSTRAR_CERO], [PUNTO_COMA], "
    "[CUALQUIER_CARACTER], [ALFABETICOS], [DIGITOS], [ESPACIOS], [OTROS_CARACTERES], [PROHIBIDOS] "
    "FROM [INTERFACES_PAN_FORMATOS] ORDER BY [FORMATO]",
    "SELECT DISTINCT [PANTALLA], [OBJETO], [PROPIEDAD], [CONTROL], [INDICE], [TIPOCONTROL], [FORMATO], "
    "[ALINEACION] FROM [INTERFACES_PAN] ORDER BY [PANTALLA], [CONTROL], [INDICE]",
    "SELECT DISTINCT [PANTALLA], [CONTROL], [INDICE], [DES_CAS], [DES_EUS], [TIPOCONTROL] FROM "
    "[DEFINICIONES_PAN] ORDER BY [PANTALLA], [CONTROL], [INDICE]",
};

void BM_LecturaRecordset(benchmark::State& state) {
    const int pantallas = static_cast<int>(state.range(0));
    auto base = db::OpenDatabase(Fichero(pantallas), false, true);
    for (auto _ : state) {
        size_t valores = 0;
        for (const char* sql : kConsultas) {
            auto registros = base->OpenRecordset(sql, db::dbOpenSnapshot, db::dbForwardOnly + db::dbReadOnly);
            // The field collection is taken once per recordset and read again after each MoveNext.
            // Counting the string values forces every field of every row to be fetched.
            const db::FieldCollection& campos = registros->Fields();
            for (; !registros->Eof(); registros->MoveNext())
                for (const db::Field& f : campos) valores += f.Value().IsString() ? 1 : 0;
        }
        benchmark::DoNotOptimize(valores);
    }
    state.counters["filas"] = pantallas * kControlesPorPantalla * 2;
}

void BM_LecturaSqlite(benchmark::State& state) {
    const int pantallas = static_cast<int>(state.range(0));
    sqlite3* db = nullptr;
    sqlite3_open_v2(Fichero(pantallas).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // A collation belongs to the connection, not to the database file, so it has to be registered
    // on this bare handle before any statement that uses it is prepared.
    sqlite3_create_collation_v2(db, "JETNOCASE", SQLITE_UTF8, nullptr, Comparar, nullptr);
    for (auto _ : state) {
        // The lists are created and freed inside the loop, so the reference also pays for
        // allocating and releasing its rows.
        std::vector<std::vector<std::string>> formatos, enlaces, rotulos;
        Leer(db, kConsultas[0], formatos);
        Leer(db, kConsultas[1], enlaces);
        Leer(db, kConsultas[2], rotulos);
        benchmark::DoNotOptimize(enlaces.size() + rotulos.size() + formatos.size());
    }
    sqlite3_close(db);
    state.counters["filas"] = pantallas * kControlesPorPantalla * 2;
}

// The arguments are numbers of screens and must be keys that Referencias fills. The growth target
// compares the /200 time with the /100 time of this benchmark.
BENCHMARK(BM_CargarGestorPantallas)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LecturaAlmacen)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LecturaRecordset)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LecturaSqlite)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

// The stock main prints the times only; the ratios for the targets have to be worked out from the
// report.
BENCHMARK_MAIN();
