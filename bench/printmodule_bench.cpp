// The print module end to end: the program QJM03604, installed and started
// as the main program starts it, prints one data file of 100 full 036
// declarations (an administration's copy with its barcode and a taxpayer's
// copy each, twelve sheets a copy) to PDF, against a reference program that
// replays the same draws (sheet pictures, texts at their places, barcode
// images) on QPdfWriter directly. Both are separate processes; the figure is
// the CPU time (user and system) of each, in one run.
//
// Targets: QJM03604 at most 2 times the reference; its peak memory on 100
// declarations at most 10 per cent above its peak on 10 (independent of the
// number of declarations).
//
// The draw log the reference replays is made first, by the same run in this
// process on the recording printer, keeping the barcode bitmaps it prints.
// With DPX_BENCH_KEEP set, the installation, the data files and the draw log
// are kept afterwards.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Adaptadores.h"
#include "common/FuncionesBasicas.h"
#include "declaraciones.h"
#include "gext/clsPDF.h"
#include "installer.h"
#include "print/printer.h"
#include "print/recording.h"
#include "printmodule_cifras.h"
#include "qjm/Registro.h"
#include "qjm/clsMain.h"
#include "rt/app.h"
#include "rt/files.h"
#include "rt/msgbox.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Lugar {
    fs::path carpeta, programas, instalacion, modulo, temporales, pdf, registro, referencia;
    fs::path Datos(int n) const { return carpeta / ("datos_" + std::to_string(n) + ".txt"); }
    fs::path Parametros(int n) const { return carpeta / ("parametros_" + std::to_string(n) + ".ini"); }
};
Lugar& ElLugar() {
    static Lugar l;
    return l;
}

// The installation with the programs, and the data and parameter files of
// 10 and 100 declarations.
void Preparar(int p_intDeclaraciones) {
    Lugar& l = ElLugar();
    qjmdatos::Registros r((l.modulo / "_prn" / "F_ENT.TXT").string());
    std::vector<std::string> lineas;
    for (int i = 1; i <= p_intDeclaraciones; ++i) {
        char referencia[16];
        std::snprintf(referencia, sizeof referencia, "D%04d", i);
        for (const std::string& linea : qjmdatos::Completa036(r, referencia)) lineas.push_back(linea);
    }
    rt::WriteAllLines(l.Datos(p_intDeclaraciones).string(), lineas);
    rt::WriteAllLines(l.Parametros(p_intDeclaraciones).string(),
                      {"[Parametros]", "FICHERODATOS=" + l.Datos(p_intDeclaraciones).string(),
                       "FICHEROERRORES=" + (l.carpeta / "errores.txt").string(), "COPIASINTERESADO=1",
                       "COPIASADMINISTRACION=1", "IMPRESORA=PDF", "IDIOMA=C"});
}

// The run of 100 declarations in this process on the recording printer: its
// draw log, with the barcode bitmaps kept where it names them.
void RegistroDeDibujo() {
    Lugar& l = ElLugar();
    ::setenv("DPX_TEMP", (l.carpeta / "bitmaps").c_str(), 1);
    fs::create_directories(l.carpeta / "bitmaps");
    rt::SetAppPath(l.modulo.string());
    auto cajas = std::make_shared<rt::RecordingPresenter>();
    rt::SetMessagePresenter(cajas);
    auto sistema = std::make_shared<prn::RecordingPrinterSystem>(std::vector<std::string>{"PDF"});
    prn::InstallPrinterSystem(sistema);
    qjm::clsMain::Fabricas fabricas;
    fabricas.procesadorImpresion = [] { return std::make_shared<qjm::ProcesadorImpresionGIMP>(); };
    fabricas.imagenesPDF = [] {
        auto imagenes = std::make_shared<gext::clsPDF>();
        imagenes->booBorrarBMPsCreados = false;
        return imagenes;
    };
    qjm::clsGestorProgresoRegistro progreso;
    bool ok = false;
    {
        qjm::clsMain run(l.Parametros(100).string(), std::move(fabricas));
        ok = run.booRealizarDeclaraciones(progreso);
    }
    prn::InstallPrinterSystem(nullptr);
    std::ofstream out(l.registro, std::ios::binary);
    for (const std::string& linea : sistema->Log()) out << linea << "\n";
    if (!ok || cajas->Count() > 0)
        std::fprintf(stderr, "the run for the draw log failed or showed %zu boxes\n", cajas->Count());
}

struct Medida {
    double cpu = 0;   // seconds, user and system
    double pico = 0;  // peak resident memory, MB
    int salida = -1;
};

Medida Medir(const std::vector<std::string>& p_Orden) {
    Lugar& l = ElLugar();
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DPX_", 0) != 0 && std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
            entorno.emplace_back(*e);
    for (const std::string& ajuste : {std::string("DPX_CONSOLA=1"), std::string("QT_QPA_PLATFORM=offscreen"),
                                      "DPX_TEMP=" + l.temporales.string(), "DPX_PDF_DIR=" + l.pdf.string()})
        entorno.push_back(ajuste);
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> orden = p_Orden;
    std::vector<char*> argv;
    for (auto& a : orden) argv.push_back(a.data());
    argv.push_back(nullptr);
    Medida m;
    pid_t pid = 0;
    if (posix_spawn(&pid, orden[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return m;
    int estado = 0;
    rusage uso{};
    if (wait4(pid, &estado, 0, &uso) != pid) return m;
    m.salida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    m.cpu = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
            static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
    m.pico = static_cast<double>(uso.ru_maxrss) / 1024;
    return m;
}

// The documents written, then removed for the next run.
size_t Documentos() {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(ElLugar().pdf))
        if (e.path().extension() == ".pdf") ++n;
    fs::remove_all(ElLugar().pdf);
    fs::create_directories(ElLugar().pdf);
    return n;
}

void Correr(benchmark::State& state, const std::vector<std::string>& orden) {
    Medida ultima;
    size_t documentos = 0;
    for (auto _ : state) {
        ultima = Medir(orden);
        state.SetIterationTime(ultima.cpu);
        documentos = Documentos();
        if (ultima.salida != 0) state.SkipWithError("the program failed");
    }
    state.counters["peak_MB"] = ultima.pico;
    state.counters["documents"] = static_cast<double>(documentos);
}

void BM_QJM03604(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Correr(state, {(ElLugar().modulo / "QJM03604").string(), ElLugar().Parametros(n).string()});
}

void BM_Referencia(benchmark::State& state) {
    Correr(state, {ElLugar().referencia.string(), ElLugar().registro.string(), ElLugar().pdf.string()});
}

BENCHMARK(BM_QJM03604)->Arg(100)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Referencia)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The console report, then the figures against their targets.
class Informe : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const auto pico = r.counters.find("peak_MB");
            cifras_.Anotar(
                r.benchmark_name(), r.GetAdjustedRealTime(),
                pico != r.counters.end() ? std::optional<double>(pico->second.value) : std::nullopt);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const std::string& linea : cifras_.Resumen()) std::printf("%s\n", linea.c_str());
    }

  private:
    banco::modulo::Cifras cifras_;
};

}  // namespace

int main(int argc, char** argv) {
    rt::InitAppFromExecutable();
    Lugar& l = ElLugar();
    l.programas = rt::App().path;
    l.carpeta = fs::temp_directory_path() / ("dpx-printmodule-bench-" + std::to_string(::getpid()));
    l.instalacion = l.carpeta / "instalacion";
    l.modulo = l.instalacion / "MODIMP";
    l.temporales = l.carpeta / "temporales";
    l.pdf = l.carpeta / "pdf";
    l.registro = l.carpeta / "dibujo.log";
    l.referencia = l.programas / "bench_printmodule_reference";
    for (const fs::path& c : {l.temporales, l.pdf}) fs::create_directories(c);
    install::Install(std::string(DPX_SOURCE_DIR) + "/data", l.instalacion.string());
    install::InstallPrograms(l.programas.string(), l.instalacion.string());
    FuncionesBasicas::EstablecerVersionPrograma({1, 0, 0});
    for (int n : {10, 100}) Preparar(n);
    RegistroDeDibujo();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Informe informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    // DPX_BENCH_KEEP keeps the installation, data files and draw log, to
    // profile a run of the program by hand.
    if (std::getenv("DPX_BENCH_KEEP"))
        std::printf("kept in %s\n", l.carpeta.c_str());
    else
        fs::remove_all(l.carpeta);
    return 0;
}
