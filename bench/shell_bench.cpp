// The main program against bare references doing the same work, in one run:
//
// - start-up: the time from starting the process to the main window's first
//   show (the program writes the monotonic clock into a file then, and
//   ends), against a bare Qt program that shows a QMainWindow and does the
//   same; both offscreen, 10 runs each, medians compared (target: at most
//   2 times), the largest resident set of each reported;
// - previous-year import: 100,000 declarants with their persons, half of
//   whose NIFs the declarations database holds already, appended by the
//   program's import (found through "DPX.INI", the program's INI file and
//   the database's name), against bare SQLite: ATTACH of the same file and
//   INSERT ... SELECT ... WHERE NIF NOT IN on the same copy of the
//   declarations database; 5 runs each, medians compared (target: at most
//   1.5 times).
//
// Only the work itself is timed: the fresh copy of the declarations
// database of each run is made before.

#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "banco_bench.h"
#include "db/db.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "installer.h"
#include "rt/app.h"
#include "win/ini.h"

// POSIX leaves this declaration to the program. Lanzar reads it to hand the inherited environment
// on to the processes it starts.
extern char** environ;

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

using banco::Silencio;

fs::path Temporal() {
    // Made at the first call and the same folder from then on. Everything the benchmarks write
    // lies under it, so main can clear it all with one removal.
    static const fs::path raiz = banco::CarpetaTemporal("dpx-bench-shell-");
    return raiz;
}

// The installation with its programs, its first run done.
const fs::path& Programa() {
    // The lambda runs once, at the first call; later calls only return the path. Importacion
    // relies on the "Windows" folder made here when it writes "DPX.INI".
    static const fs::path programa = [] {
        const fs::path p = Temporal() / "Programa";
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", p.string());
        install::InstallPrograms(DPX_BIN_DIR, p.string());
        std::ofstream(p / "HQ03604.INI") << "[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\n";
        fs::create_directories(Temporal() / "Windows");
        return p;
    }();
    return programa;
}

// ---- Start-up -------------------------------------------------------------------------

struct Muestras {
    std::vector<double> segundos;
    // Filled only by the start-up benchmarks. It stays empty for the import, which is how Comparar
    // knows to leave out the memory line.
    std::vector<long> rssKb;
};
// The samples outlive the single benchmark runs here, so that Comparar can set two benchmarks
// against each other at the end. The keys must match the texts main passes to Comparar, or no
// comparison is printed.
std::map<std::string, Muestras>& Resultados() {
    static std::map<std::string, Muestras> r;
    return r;
}

// Takes its own copy because it sorts. With 10 samples it averages those at 4 and 5 of the sorted
// list, with 5 it takes the one at 2, and with none it answers 0.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Starts the program, waits for it, and answers the time from the start to
// the instant it wrote into `marca`; the largest resident set in `rssKb`.
double Lanzar(std::vector<std::string> argumentos, const std::vector<std::string>& entorno, const fs::path& marca,
              long& rssKb, std::string& error) {
    // A mark left by an earlier run would otherwise be read as this run's, if the program ended
    // without writing one.
    fs::remove(marca);
    // The given variables go before the inherited ones. When a name appears twice, a getenv that
    // searches from the front, as the usual C libraries do, finds the given value.
    std::vector<std::string> variables(entorno);
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    // These arrays only point into the strings of `argumentos` and `variables`, which must not
    // change or grow until the process has been started. Each array ends with a null pointer, as
    // posix_spawn requires.
    std::vector<char*> argv, envp;
    for (auto& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const auto inicio = Reloj::now();
    // posix_spawn returns the error number itself, so anything but 0 is a failure. It takes
    // argv[0] as a path and does not search PATH.
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        error = "cannot start " + argumentos[0];
        return 0;
    }
    int estado = 0;
    rusage uso{};
    // A signal can interrupt the wait, which is then repeated. wait4 gives the usage of this one
    // child, so an earlier, larger process does not show in the figure.
    while (::wait4(pid, &estado, 0, &uso) < 0 && errno == EINTR) {
    }
    rssKb = uso.ru_maxrss;
    long long ns = 0;
    std::ifstream(marca) >> ns;
    // A missing or empty mark leaves 0 here, which is reported as an error and not as a time.
    if (ns == 0) {
        error = argumentos[0] + " wrote no mark";
        return 0;
    }
    // The mark is in nanoseconds of the monotonic clock, which is common to all processes and is
    // what steady_clock reads on Linux; that is why the two instants can be subtracted. A start at
    // 5,000,000,000 and a mark at 5,250,000,000 give 0.25 seconds.
    return std::chrono::duration<double>(Reloj::time_point(std::chrono::nanoseconds(ns)) - inicio).count();
}

// The body of both start-up benchmarks. They share the environment and the way of measuring, and
// differ in the program started and in how it learns where to write the mark: ours from
// DPX_MARCA_LISTO, the bare one from its first argument.
void Arranque(benchmark::State& state, bool nuestro) {
    const fs::path marca = Temporal() / "listo.txt";
    const std::vector<std::string> comun{"QT_QPA_PLATFORM=offscreen",
                                         "DPX_WINDIR=" + (Temporal() / "Windows").string()};
    for (auto _ : state) {
        long rss = 0;
        std::string error;
        std::vector<std::string> entorno = comun;
        double s = 0;
        if (nuestro) {
            entorno.push_back("DPX_MARCA_LISTO=" + marca.string());
            s = Lanzar({(Programa() / "HQ03604").string()}, entorno, marca, rss, error);
        } else {
            s = Lanzar({BARE_WINDOW, marca.string()}, entorno, marca, rss, error);
        }
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            // Leaves before the sample is stored, so a failed start does not enter the medians.
            break;
        }
        state.SetIterationTime(s);
        auto& m = Resultados()[nuestro ? "arranque nuestro" : "arranque referencia"];
        m.segundos.push_back(s);
        m.rssKb.push_back(rss);
    }
}

void BM_Arranque_Nuestro(benchmark::State& state) {
    Arranque(state, true);
}
void BM_Arranque_Referencia(benchmark::State& state) {
    Arranque(state, false);
}

// ---- Previous-year import ------------------------------------------------------------

constexpr int kDeclarantes = 100000;

// Pads to eight digits and adds a letter: 42 gives "00000042A". Numbers below kDeclarantes
// therefore all give different NIFs of nine characters.
std::string Nif(int n) {
    char nif[16];
    std::snprintf(nif, sizeof nif, "%08dA", n);
    return nif;
}

// SQLite passes the texts with their lengths and without a promise of a closing null, so views are
// built from both.
int Plegado(void*, int la, const void* a, int lb, const void* b) {
    return db::CompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                           std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
}

// Opens a database the way the references need it; the caller closes it. The collation belongs to
// the connection, so it has to be registered on every new one before a statement compares columns
// that use it.
sqlite3* Abrir(const fs::path& bd) {
    sqlite3* c = nullptr;
    sqlite3_open_v2(bd.c_str(), &c, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_collation_v2(c, db::kTextCollation, SQLITE_UTF8, nullptr, Plegado, nullptr);
    sqlite3_exec(c, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    return c;
}

// Fills an empty declarations database with the declarants whose numbers
// `incluido` accepts.
template <class F>
void Llenar(const fs::path& bd, F incluido) {
    sqlite3* c = Abrir(bd);
    // One transaction around all the inserts. Without it each of up to 200,000 rows would be
    // committed to disk by itself.
    sqlite3_exec(c, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* persona = nullptr;
    sqlite3_stmt* declarante = nullptr;
    sqlite3_prepare_v2(c, "INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, MUN, PRO, CPO, TEL) "
                          "VALUES (?1, ?2, 'CL', 'KALE NAGUSIA', '12', 'BILBAO', 'BIZKAIA', '48001', '944000000')",
                       -1, &persona, nullptr);
    sqlite3_prepare_v2(c, "INSERT INTO DECLARANTES (NIF, COD_PRO, RES_ESP, TIPO_G, REP_LEGAL) "
                          "VALUES (?1, 48, 'S', 'N', 'N')",
                       -1, &declarante, nullptr);
    for (int n = 0; n < kDeclarantes; ++n) {
        if (!incluido(n)) continue;
        const std::string nif = Nif(n);
        const std::string nombre = "DECLARANTE NÚMERO " + std::to_string(n);
        sqlite3_bind_text(persona, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(persona, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(persona);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(persona);
        sqlite3_bind_text(declarante, 1, nif.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(declarante);
        sqlite3_reset(declarante);
    }
    sqlite3_finalize(persona);
    sqlite3_finalize(declarante);
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(c);
}

// The previous program's database (every declarant), found through
// "DPX.INI", and the declarations database as it stands before the import
// (every second declarant).
struct Importacion {
    // The later paths are built from the earlier ones (`origen` from `anterior`, `destino` from
    // `trabajo`), and members are initialised in the order they are declared, so that order has to
    // be kept.
    fs::path anterior = Temporal() / "MOD_036" / "2003";
    fs::path origen = anterior / "HQ036_BDE.MDB";
    fs::path inicial = Temporal() / "HQ036W04_inicial.MDB";
    fs::path trabajo = Temporal() / "Trabajo";
    fs::path destino = trabajo / "HQ036W04.MDB";

    Importacion() {
        fs::create_directories(anterior);
        fs::create_directories(trabajo);
        fs::copy_file(Programa() / "HQ036W04.MDB", origen, fs::copy_options::overwrite_existing);
        fs::copy_file(Programa() / "HQ036W04.MDB", inicial, fs::copy_options::overwrite_existing);
        Llenar(origen, [](int) { return true; });
        // The even numbers only: 50,000 of the 100,000 declarants are in the destination
        // beforehand, and the 50,000 odd ones are left for the import to add.
        Llenar(inicial, [](int n) { return n % 2 == 0; });
        win::WritePrivateProfileString("Instalacion", "TipoInstalacion", "LOCAL", (anterior / "HQ036.INI").string());
        // The key is the same "QJ03V2" that BM_Importacion_Nuestra passes to the import, and the
        // folder in the value is the one holding `origen`. Changing either on one side only would
        // break the link between them.
        win::WritePrivateProfileString("PROGRAMAS DE AYUDA", "QJ03V2", (anterior / "HQ03603.EXE").string(),
                                       (Temporal() / "Windows" / "DPX.INI").string());
    }
    // Puts the destination back to its half-filled state. It must run before every pass, since
    // after one import every NIF is present and a second would have nothing to append.
    void Preparar() const {
        fs::copy_file(inicial, destino, fs::copy_options::overwrite_existing);
        fs::remove(trabajo / "HQ036W04.ldb");
    }
    // Counts the rows of PERSONAS and DECLARANTES together: 100,000 before an import and 200,000
    // after a complete one.
    long Personas() const {
        sqlite3* c = Abrir(destino);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(c, "SELECT (SELECT COUNT(*) FROM PERSONAS) + (SELECT COUNT(*) FROM DECLARANTES)", -1, &st,
                           nullptr);
        sqlite3_step(st);
        const long n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(c);
        return n;
    }
};

// The first call builds both databases. The benchmarks make it before their loop, so the filling
// is not timed.
const Importacion& Datos() {
    static const Importacion datos;
    return datos;
}

void Comprobar(benchmark::State& state) {
    // Twice kDeclarantes because Personas adds up two tables with one row per declarant in each.
    // Missing rows and duplicated ones both change the total. The callers check after the time has
    // been taken.
    if (Datos().Personas() != 2L * kDeclarantes) state.SkipWithError("the import did not append every new NIF");
}

void BM_Importacion_Nuestra(benchmark::State& state) {
    const Importacion& d = Datos();
    rt::SetAppPath(Programa().string());
    // The work folder is the one where Preparar puts the fresh copy and where Comprobar later
    // counts, so all three must agree on it.
    hq::VarGlobal::strRutaTrabajo = d.trabajo.string();
    for (auto _ : state) {
        d.Preparar();
        const auto inicio = Reloj::now();
        bool importado = false;
        hq::HQ036_MAIN::RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_036\\2003", "QJ03V2", "Modelo 036", true,
                                                        importado);
        const double s = std::chrono::duration<double>(Reloj::now() - inicio).count();
        state.SetIterationTime(s);
        Resultados()["importación nuestra"].segundos.push_back(s);
        // `importado` starts as false and is set through the call, so an import that gives up
        // early is reported and not taken for a fast one.
        if (!importado) state.SkipWithError("nothing imported");
        Comprobar(state);
    }
}

void BM_Importacion_Referencia(benchmark::State& state) {
    const Importacion& d = Datos();
    const std::string attach = "ATTACH DATABASE '" + d.origen.string() + "' AS anterior";
    // A table without a prefix is the destination's, as SQLite looks in the main database before
    // the attached one. NOT IN would accept no row at all if the inner list held a null, which
    // cannot come from Llenar, as it gives every row a NIF.
    const char* sentencias[] = {
        "INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, LET, ESC, PISO, MAN, MUN, PRO, CPO, TEL) "
        "SELECT NIF, NOM, SIG, VIA, NUM, LET, ESC, PISO, MAN, MUN, PRO, CPO, TEL FROM anterior.PERSONAS "
        "WHERE NIF NOT IN (SELECT NIF FROM PERSONAS)",
        "INSERT INTO DECLARANTES (NIF, COD_PRO, RES_ESP, TIPO_G, REP_LEGAL, SOL_NIF_TIPO, SOL_NIF_SUBTIPO) "
        "SELECT NIF, COD_PRO, RES_ESP, TIPO_G, REP_LEGAL, SOL_NIF_TIPO, SOL_NIF_SUBTIPO FROM anterior.DECLARANTES "
        "WHERE NIF NOT IN (SELECT NIF FROM DECLARANTES)"};
    for (auto _ : state) {
        d.Preparar();
        const auto inicio = Reloj::now();
        // Opening, attaching and closing are inside the measured span, since the time of our side
        // covers the whole import call.
        sqlite3* c = Abrir(d.destino);
        sqlite3_exec(c, attach.c_str(), nullptr, nullptr, nullptr);
        for (const char* sql : sentencias)
            if (sqlite3_exec(c, sql, nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(c));
        sqlite3_close(c);
        const double s = std::chrono::duration<double>(Reloj::now() - inicio).count();
        state.SetIterationTime(s);
        Resultados()["importación referencia"].segundos.push_back(s);
        Comprobar(state);
    }
}

// With one iteration per repetition the library does not choose the number of passes itself, so
// `repeticiones` is exactly how many samples a successful benchmark leaves in Resultados. The time
// comes from SetIterationTime, which each pass has to call.
void Registrar(const char* nombre, void (*funcion)(benchmark::State&), int repeticiones) {
    benchmark::RegisterBenchmark(nombre, funcion)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repeticiones)
        ->ReportAggregatesOnly(true);
}

void Comparar(const char* que, const char* nuestro, const char* referencia, double objetivo) {
    const auto& r = Resultados();
    // One side may have no samples, for instance when a benchmark filter left it out or its runs
    // failed; nothing is compared then.
    if (!r.count(nuestro) || !r.count(referencia)) return;
    const double a = Mediana(r.at(nuestro).segundos);
    const double b = Mediana(r.at(referencia).segundos);
    // Medians of 0.300 and 0.200 seconds print as 300.0 and 200.0 ms with a ratio of 1.50, which
    // meets a target of 2.0. A reference of 0 gives ratio 0.00 and counts as not met, which avoids
    // the division.
    std::printf("%s: ours %.1f ms, reference %.1f ms (medians of %zu and %zu runs), ratio %.2f, target at most %.1f: %s\n",
                que, a * 1000, b * 1000, r.at(nuestro).segundos.size(), r.at(referencia).segundos.size(),
                b > 0 ? a / b : 0.0, objetivo, b > 0 && a / b <= objetivo ? "met" : "NOT met");
    if (!r.at(nuestro).rssKb.empty()) {
        // max_element needs a list that is not empty. Arranque stores a time and a memory figure
        // together, so a reference that passed the check on its samples has both.
        auto mayor = [](const std::vector<long>& v) { return *std::max_element(v.begin(), v.end()); };
        std::printf("%s: largest resident set, ours %ld kB, reference %ld kB\n", que, mayor(r.at(nuestro).rssKb),
                    mayor(r.at(referencia).rssKb));
    }
}

}  // namespace

int main(int argc, char** argv) {
    rt::SetMessagePresenter(std::make_shared<Silencio>());
    ::setenv("DPX_WINDIR", (Temporal() / "Windows").c_str(), 1);
    // Installs now, so that this cost does not fall into the first benchmark that asks for the
    // path.
    Programa();
    Registrar("BM_Arranque_Nuestro", BM_Arranque_Nuestro, 10);
    Registrar("BM_Arranque_Referencia", BM_Arranque_Referencia, 10);
    Registrar("BM_Importacion_Nuestra", BM_Importacion_Nuestra, 5);
    Registrar("BM_Importacion_Referencia", BM_Importacion_Referencia, 5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The samples are complete only after RunSpecifiedBenchmarks, so the comparisons come here,
    // each with its target as the last argument.
    Comparar("start-up", "arranque nuestro", "arranque referencia", 2.0);
    Comparar("import", "importación nuestra", "importación referencia", 1.5);
    std::error_code ec;
    fs::remove_all(Temporal(), ec);
    return 0;
}
