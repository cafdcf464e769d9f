// The backup manager's save (compression, archive, verification) and restore
// of a declarations database of 10 MB, against the same work done by the
// common tools on the same file in the same run: gzip -6, then gunzip | cmp
// and md5sum, for the save; gunzip for the restore. Times are CPU seconds
// (user and system) of this process for ours and of the child processes for
// the tools; the archive's size is compared with the gzip file's.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "banco_bench.h"
#include "db/db.h"
#include "gescs/Servicios.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "installer.h"
#include "rt/msgbox.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Carpeta() {
    static const fs::path carpeta = banco::CarpetaTemporal("dpx_bench_backup_");
    return carpeta;
}
fs::path Trabajo() { return Carpeta() / "trabajo"; }
fs::path Base() { return Trabajo() / "HQ036W04.MDB"; }
fs::path Archivo() { return Carpeta() / "copia.DPX"; }

double Cpu(int quien) {
    rusage uso{};
    ::getrusage(quien, &uso);
    return static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

// An installed declarations database filled with declarants, their person
// data, their declarations and the declarations' data until it holds 10 MB.
void CrearBase() {
    fs::create_directories(Trabajo());
    install::Install(std::string(DPX_SOURCE_DIR) + "/data", Trabajo().string());
    static const char* apellidos[] = {"Muñoz", "Ibáñez", "Etxeberria", "Goikoetxea", "Peña", "López",
                                      "Arrieta", "Zubizarreta", "García", "Agirre", "Fernández", "Urrutia"};
    static const char* nombres[] = {"Íñigo", "Ane", "Mikel", "María", "Jon", "Nerea", "José Ramón", "Ainhoa"};
    static const char* calles[] = {"MAYOR", "SAN FRANCISCO", "GRAN VÍA", "DOCTOR AREILZA", "ZUMALAKARREGI"};
    static const char* municipios[] = {"Bilbao", "Donostia", "Vitoria-Gasteiz", "Getxo", "Barakaldo", "Irun"};
    std::mt19937 azar(2004);
    const auto uno = [&](const auto& lista) { return lista[azar() % (sizeof lista / sizeof *lista)]; };
    db::DatabasePtr base = db::OpenDatabase(Base().string());
    for (int lote = 0; fs::file_size(Base()) < 10u * 1024 * 1024; ++lote) {
        std::string script;
        for (int i = 0; i < 2000; ++i) {
            char nif[16];
            std::snprintf(nif, sizeof nif, "%08d%c", lote * 2000 + i, "TRWAGMYFPDXBNJZSQVHLCKE"[(lote * 2000 + i) % 23]);
            const std::string nombre =
                std::string(uno(apellidos)) + " " + uno(apellidos) + ", " + uno(nombres);
            script += "INSERT INTO DECLARANTES (NIF, COD_PRO, RES_ESP) VALUES ('" + std::string(nif) + "', 48, 'S');";
            script += "INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, PISO, MUN, PRO, CPO, TEL) VALUES ('" +
                      std::string(nif) + "', '" + nombre + "', 'CL', '" + uno(calles) + "', '" +
                      std::to_string(azar() % 200 + 1) + "', '" + std::to_string(azar() % 9 + 1) + "', '" +
                      uno(municipios) + "', 'BIZKAIA', '48" + std::to_string(100 + azar() % 900) + "', '94" +
                      std::to_string(1000000 + azar() % 9000000) + "');";
            for (unsigned d = 0; d < 1 + azar() % 3; ++d)
                script += "INSERT INTO CABECERA (NIF, NOMBRE_DECLARACION, MODELO, EJERCICIO, FECHA, HORA, EPI_COD, "
                          "EPI_PAN, EPI_DES) VALUES ('" +
                          std::string(nif) + "', 'Declaración " + std::to_string(d + 1) + "', '036', 2004, '" +
                          std::to_string(10 + azar() % 18) + "-0" + std::to_string(1 + azar() % 9) +
                          "-2004', '10:00:00', " + std::to_string(1000 + azar() % 9000) +
                          ", '659.1', 'Comercio al por menor de alimentos');"
                          "INSERT INTO DATOS_DEC (NIF, NOMBRE_DECLARACION, INI_DEC, INI_FECHA, MOD_DATOS, CESE_ACT, "
                          "SOL_NIF, IRPF_EDMS_OPC, IRPF_EOBJ_OPC, IRPF_OBL_PF, IVA_RG, IVA_REQ, IVA_RS, "
                          "IVA_PORC_PROV_DED, IVA_OP_ND) VALUES ('" +
                          std::string(nif) + "', 'Declaración " + std::to_string(d + 1) + "', '" +
                          (azar() % 2 ? "S" : "N") + "', '2004-0" + std::to_string(1 + azar() % 9) + "-1" +
                          std::to_string(azar() % 10) + "', 'N', 'N', 'N', '" + (azar() % 3 ? "N" : "S") +
                          "', 'N', '" + (azar() % 2 ? "S" : "N") + "', 'S', 'N', 'N', " +
                          std::to_string(azar() % 100) + ", 'N');";
        }
        base->ExecuteScript(script);
    }
    base->Close();
}

class Dialogos : public gescs::IDialogoGuardar, public gescs::IDialogoElegir {
  public:
    void strIdioma(std::string_view) override {}
    void strPathDefecto(std::string_view) override {}
    void strArchivoDefecto(std::string_view) override {}
    void AddExtension(std::string_view, std::string_view, std::string_view) override {}
    void MostrarModal() override {}
    bool booAceptar() const override { return true; }
    std::string strArchivoEscogido() const override { return Archivo().string(); }
};

void Servicios() {
    gescs::ServiciosCopia s;
    s.crearDialogoGuardar = [] { return std::make_unique<Dialogos>(); };
    s.crearDialogoElegir = [] { return std::make_unique<Dialogos>(); };
    gescs::EstablecerServiciosCopia(std::move(s));
}

int Ejecutar(const std::string& orden) {
    return std::system(orden.c_str());
}

void BM_Salvar_Gestor(benchmark::State& state) {
    for (auto _ : state) {
        gescs::clsGestorCopiaSeguridad gestor;
        gestor.strRuta = Trabajo().string();
        gestor.strModelo = "036";
        gestor.intEjercicio = 2004;
        std::string fichero;
        bool cancelado = false;
        const double antes = Cpu(RUSAGE_SELF);
        const bool hecho = gestor.booAgregarFichero("", "HQ036W04.MDB") && gestor.booSalvar(fichero, cancelado);
        state.SetIterationTime(Cpu(RUSAGE_SELF) - antes);
        if (!hecho) state.SkipWithError("the save failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(Archivo()));
}

void BM_Salvar_Referencia(benchmark::State& state) {
    const std::string f = Base().string();
    for (auto _ : state) {
        const double antes = Cpu(RUSAGE_CHILDREN);
        const int r = Ejecutar("gzip -6 -c '" + f + "' > '" + f + ".gz' && gunzip -c '" + f + ".gz' | cmp -s - '" +
                               f + "' && md5sum '" + f + "' > /dev/null");
        state.SetIterationTime(Cpu(RUSAGE_CHILDREN) - antes);
        if (r != 0) state.SkipWithError("the tools failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(f + ".gz"));
}

void BM_Restaurar_Gestor(benchmark::State& state) {
    for (auto _ : state) {
        gescs::clsGestorCopiaSeguridad gestor;
        gestor.strRuta = Trabajo().string();
        gestor.booAgregarFichero("", "HQ036W04.MDB");
        bool cancelado = false;
        const double antes = Cpu(RUSAGE_SELF);
        const bool hecho = gestor.booRestaurar(cancelado);
        state.SetIterationTime(Cpu(RUSAGE_SELF) - antes);
        if (!hecho) state.SkipWithError("the restore failed");
        fs::remove_all(Trabajo() / "_bak");
    }
}

void BM_Restaurar_Referencia(benchmark::State& state) {
    const std::string f = Base().string();
    for (auto _ : state) {
        const double antes = Cpu(RUSAGE_CHILDREN);
        const int r = Ejecutar("gunzip -c '" + f + ".gz' > '" + f + ".out'");
        state.SetIterationTime(Cpu(RUSAGE_CHILDREN) - antes);
        if (r != 0) state.SkipWithError("gunzip failed");
    }
}

BENCHMARK(BM_Salvar_Referencia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Salvar_Gestor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Restaurar_Referencia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Restaurar_Gestor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The console report, then the ratios against their targets.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string nombre = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
            tiempo_[nombre] = r.GetAdjustedRealTime();
            if (r.counters.count("bytes")) bytes_[nombre] = r.counters.at("bytes");
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("save + verify CPU, ours / tools", tiempo_, "BM_Salvar_Gestor", "BM_Salvar_Referencia", 1.5);
        Ratio("archive size, ours / gzip -6", bytes_, "BM_Salvar_Gestor", "BM_Salvar_Referencia", 1.35);
        Ratio("restore CPU, ours / gunzip", tiempo_, "BM_Restaurar_Gestor", "BM_Restaurar_Referencia", 3.0);
    }

  private:
    static void Ratio(const char* que, std::map<std::string, double>& valores, const std::string& nuestro,
                      const std::string& referencia, double objetivo) {
        if (!valores.count(nuestro) || !valores.count(referencia) || valores[referencia] <= 0) return;
        const double ratio = valores[nuestro] / valores[referencia];
        std::printf("%-34s %.2f (target at most %.2f): %s\n", que, ratio, objetivo,
                    ratio <= objetivo ? "met" : "NOT met");
    }
    std::map<std::string, double> tiempo_;
    std::map<std::string, double> bytes_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    rt::SetMessagePresenter(std::make_shared<rt::RecordingPresenter>());
    ::setenv("DPX_TEMP", (Carpeta() / "tmp").c_str(), 1);
    CrearBase();
    std::printf("declarations database: %ju bytes\n", static_cast<uintmax_t>(fs::file_size(Base())));
    Servicios();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Carpeta(), ec);
    return 0;
}
