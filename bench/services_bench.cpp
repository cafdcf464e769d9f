// The network manager against the bare system calls and SQLite statements
// that do the same work, in one run:
//
// - registration of a running copy in a users folder holding 0, 1,000 or
//   9,998 user files, against a bare loop of open and lock over the same
//   names. "Muertos": files left by copies that ended (nobody holds them; the
//   first is taken over). "Vivos": files held by running copies (every one
//   is tried and refused before the first free number).
// - lock and unlock cycles on the lock database, against a bare INSERT and
//   DELETE of the same rows through SQLite on the same file.
//
// Only the work itself is timed: the making and the release of each copy,
// and putting the folder back as it was, are not.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "banco_bench.h"
#include "db/db.h"
#include "hq/clsGestorRed.h"
#include "rt/app.h"

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

using banco::Silencio;

fs::path Temporal() {
    static const fs::path raiz = banco::CarpetaTemporal("dpx-bench-servicios-");
    return raiz;
}

std::string Nombre(int n) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "Usuario_%04d.TXT", n);
    return nombre;
}

void Tocar(const fs::path& p) {
    std::ofstream(p).flush();
}

// A users folder holding `ficheros` user files, held by this process (as
// running copies hold them) when `vivos`.
struct Carpeta {
    fs::path programa, usuarios;
    std::vector<int> descriptores;

    Carpeta(int ficheros, bool vivos) {
        const fs::path base = Temporal() / ((vivos ? "vivos_" : "muertos_") + std::to_string(ficheros));
        programa = base / "Programa";
        usuarios = base / "_Usuarios";
        fs::create_directories(programa);
        fs::create_directories(usuarios);
        if (vivos) {
            rlimit limite{};
            ::getrlimit(RLIMIT_NOFILE, &limite);
            limite.rlim_cur = std::max<rlim_t>(limite.rlim_cur, std::min<rlim_t>(limite.rlim_max, 20000));
            ::setrlimit(RLIMIT_NOFILE, &limite);
        }
        for (int n = 1; n <= ficheros; ++n) {
            const fs::path p = usuarios / Nombre(n);
            if (vivos) {
                const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
                if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) descriptores.push_back(fd);
            } else {
                Tocar(p);
            }
        }
    }
};

Carpeta& CarpetaDe(int ficheros, bool vivos) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Carpeta>> carpetas;
    auto& c = carpetas[{ficheros, vivos}];
    if (!c) c = std::make_unique<Carpeta>(ficheros, vivos);
    return *c;
}

void Etiqueta(benchmark::State& state, bool vivos) {
    state.SetLabel(std::to_string(state.range(0)) + (vivos ? " vivos" : " muertos"));
}

void BM_Registro_Nuestro(benchmark::State& state) {
    const bool vivos = state.range(1) != 0;
    Carpeta& carpeta = CarpetaDe(static_cast<int>(state.range(0)), vivos);
    rt::SetMessagePresenter(std::make_shared<Silencio>());
    rt::SetAppPath(carpeta.programa.string());
    for (auto _ : state) {
        auto red = std::make_unique<hq::clsGestorRed>();
        std::string usuarios = carpeta.usuarios.string();
        const auto inicio = Reloj::now();
        const bool registrado = red->booInicializar(usuarios);
        state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
        if (!registrado) state.SkipWithError("no registration");
        red.reset();
        // A copy that ended took its file with it; the dead ones stay.
        if (!vivos && state.range(0) > 0) Tocar(carpeta.usuarios / Nombre(1));
    }
    Etiqueta(state, vivos);
}

void BM_Registro_Referencia(benchmark::State& state) {
    const bool vivos = state.range(1) != 0;
    Carpeta& carpeta = CarpetaDe(static_cast<int>(state.range(0)), vivos);
    for (auto _ : state) {
        const auto inicio = Reloj::now();
        int fd = -1;
        fs::path tomado;
        for (int n = 1; n <= 9999 && fd < 0; ++n) {
            tomado = carpeta.usuarios / Nombre(n);
            fd = ::open(tomado.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                fd = -1;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(Reloj::now() - inicio).count());
        ::close(fd);
        ::unlink(tomado.c_str());
        if (!vivos && state.range(0) > 0) Tocar(carpeta.usuarios / Nombre(1));
    }
    Etiqueta(state, vivos);
}

// Ours and the reference side by side for each folder, each repeated, so
// that the load of the machine meets both alike; the medians compare.
void RegistrarRegistros() {
    for (int vivos : {0, 1}) {
        for (int ficheros : {0, 1000, 9998}) {
            for (auto [nombre, funcion] : {std::pair{"BM_Registro_Nuestro", &BM_Registro_Nuestro},
                                           std::pair{"BM_Registro_Referencia", &BM_Registro_Referencia}}) {
                benchmark::RegisterBenchmark(nombre, funcion)
                    ->Args({ficheros, vivos})
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
            }
        }
    }
}

// ---- Lock and unlock cycles --------------------------------------------------------

constexpr int kCiclos = 1000;

std::string BaseBloqueos() {
    static const std::string ruta = [] {
        const fs::path p = Temporal() / "red" / "QJ04RED.MDB";
        fs::create_directories(p.parent_path());
        std::ifstream esquema(std::string(DPX_SOURCE_DIR) + "/data/lock/schema/BLOQUEOS.sql");
        std::stringstream texto;
        texto << esquema.rdbuf();
        db::CreateDatabaseFromScript(p.string(), texto.str());
        return p.string();
    }();
    return ruta;
}

std::string Valor(int n) {
    return std::to_string(10000000 + n) + "Z";
}

void BM_Bloqueo_Nuestro(benchmark::State& state) {
    rt::SetMessagePresenter(std::make_shared<Silencio>());
    Carpeta& carpeta = CarpetaDe(0, false);
    rt::SetAppPath(carpeta.programa.string());
    hq::clsGestorRed red;
    std::string usuarios = carpeta.usuarios.string();
    red.booInicializar(usuarios);
    red.strBD_RED(BaseBloqueos());
    if (!red.booConectarAccesoCompartido()) state.SkipWithError("no connection");
    for (auto _ : state) {
        for (int n = 0; n < kCiclos; ++n) {
            if (!red.booBloquear("DECLARANTE", Valor(n))) state.SkipWithError("lock refused");
            red.Desbloquear("DECLARANTE", Valor(n));
        }
    }
    state.SetItemsProcessed(state.iterations() * kCiclos);
}

int Plegado(void*, int la, const void* a, int lb, const void* b) {
    return db::CompareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(la)),
                           std::string_view(static_cast<const char*>(b), static_cast<size_t>(lb)));
}

void BM_Bloqueo_Referencia(benchmark::State& state) {
    sqlite3* bd = nullptr;
    if (sqlite3_open_v2(BaseBloqueos().c_str(), &bd, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        state.SkipWithError("no database");
    sqlite3_busy_timeout(bd, 5000);
    sqlite3_create_collation_v2(bd, db::kTextCollation, SQLITE_UTF8, nullptr, Plegado, nullptr);
    sqlite3_exec(bd, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insertar = nullptr;
    sqlite3_stmt* borrar = nullptr;
    sqlite3_prepare_v2(bd, "INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?1, ?2, ?3)", -1, &insertar, nullptr);
    sqlite3_prepare_v2(bd, "DELETE FROM BLOQUEOS WHERE OBJETO = ?1 AND VALOR = ?2 AND USUARIO = ?3", -1, &borrar,
                       nullptr);
    for (auto _ : state) {
        for (int n = 0; n < kCiclos; ++n) {
            const std::string valor = Valor(n);
            for (sqlite3_stmt* st : {insertar, borrar}) {
                sqlite3_bind_text(st, 1, "DECLARANTE", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, valor.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 3, "Usuario_0001.TXT", -1, SQLITE_STATIC);
                if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(bd));
                sqlite3_reset(st);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kCiclos);
    sqlite3_finalize(insertar);
    sqlite3_finalize(borrar);
    sqlite3_close(bd);
}

void RegistrarBloqueos() {
    for (auto [nombre, funcion] : {std::pair{"BM_Bloqueo_Nuestro", &BM_Bloqueo_Nuestro},
                                   std::pair{"BM_Bloqueo_Referencia", &BM_Bloqueo_Referencia}}) {
        benchmark::RegisterBenchmark(nombre, funcion)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegistrarRegistros();
    RegistrarBloqueos();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Temporal(), ec);
    return 0;
}
