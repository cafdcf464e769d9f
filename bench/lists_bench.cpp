// The provisional NIF of a declarant who requests one, with 9,998 of the
// 9,999 numbers taken, on a copy of the installed declarations database:
//
//   BM_NifProvisional                    the one query of the taken numbers
//                                        (hq::NifProvisional::strLibre)
//   BM_NifProvisionalConsultaPorNumero   one query per candidate, SOLIC0001
//                                        to SOLIC9999, until one is free
//
// Target: BM_NifProvisional under 20 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "NifProvisional.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "installer.h"
#include "rt/msgbox.h"

namespace fs = std::filesystem;

namespace {

class Silencio : public rt::MessagePresenter {
    int Show(const rt::MessageBoxRequest& r) override { return r.DefaultAnswer(); }
};

constexpr int kLibre = 9999;

struct Mundo {
    fs::path carpeta;
    gesbd::clsInterfazAlmacDAO36 almacen;

    Mundo() {
        rt::SetMessagePresenter(std::make_shared<Silencio>());
        std::string plantilla = (fs::temp_directory_path() / "dpx-bench-listas-XXXXXX").string();
        carpeta = ::mkdtemp(plantilla.data());
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", carpeta.string());
        const std::string bd = (carpeta / "HQ036W04.MDB").string();
        // Every number but the last is taken, so that the search by number
        // runs through all of them.
        auto base = db::OpenDatabase(bd);
        base->BeginTrans();
        for (int i = 1; i <= 9999; ++i)
            if (i != kLibre)
                base->Execute("INSERT INTO [DECLARANTES] ([NIF]) VALUES (?)", {hq::NifProvisional::strNif(i)},
                              db::dbFailOnError);
        base->CommitTrans();
        base->Close();
        almacen.booConectar(bd, false, false);
    }
    ~Mundo() {
        almacen.CerrarBD();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }
};

Mundo& ElMundo() {
    static Mundo mundo;
    return mundo;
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

BENCHMARK(BM_NifProvisional)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_NifProvisionalConsultaPorNumero)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
