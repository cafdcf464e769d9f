// The print processor against Qt's PDF writer used directly, in one run.
//
// 1. Fields: 100 pages of 400 fields, each page printed by the processor from
//    its definitions and a value table (the value of every field looked up,
//    aligned in its width, drawn in the processor's font with its vertical
//    correction), against the same texts at the same places drawn with
//    QPdfWriter and QPainter directly. Target: at most 2 times.
// 2. Sheets: the same 100 pages on the installed picture of sheet 1 of form
//    036 (an SVG with text; the file is touched before each document, so each
//    run pays for it once). Target: at most 2 times the run without the
//    picture, and the picture embedded once in the document.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cocientes_bench.h"
#include "gimp/ClsProcesadorImpresion.h"
#include "print/printer.h"
#include "print/qt_printing.h"
#include "rt/collection.h"
#include "rt/msgbox.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPaginas = 100;
constexpr int kCampos = 400;

struct Campo {
    int x, y;
    std::string texto;
};

// 20 columns of 20 rows of texts of 3 to 12 characters.
const std::vector<Campo>& Campos() {
    static const std::vector<Campo> campos = [] {
        std::vector<Campo> out;
        for (int i = 0; i < kCampos; ++i) {
            std::string texto = "K" + std::to_string(1000 + i);
            texto.resize(3 + static_cast<size_t>(i % 10), 'X');
            out.push_back({500 + (i % 20) * 560, 800 + (i / 20) * 780, texto});
        }
        return out;
    }();
    return campos;
}

fs::path Carpeta() {
    static const fs::path carpeta = [] {
        fs::path c = fs::temp_directory_path() / ("dpx-printproc-bench-" + std::to_string(::getpid()));
        fs::create_directories(c);
        return c;
    }();
    return carpeta;
}

const fs::path& Hoja() {
    static const fs::path hoja = [] {
        const fs::path destino = Carpeta() / "H3601.SVG";
        fs::copy_file(fs::path(DPX_SOURCE_DIR) / "data/files/MODIMP/_WMF/H3601.SVG", destino,
                      fs::copy_options::overwrite_existing);
        return destino;
    }();
    return hoja;
}

// Page 3601 on the sheet's picture, page 3602 with the same fields and no
// picture; one value table for both.
struct Trabajo {
    gimp::ClsProcesadorImpresion procesador;
    rt::CollectionPtr valores = rt::Collection::New();
    Trabajo() {
        const fs::path definiciones = Carpeta() / "DEF_IMP.TXT";
        std::ofstream out(definiciones, std::ios::binary);
        for (const char* pagina : {"3601", "3602"}) {
            out << "P@" << pagina << "@Hoja@" << (std::string(pagina) == "3601" ? Hoja().filename().string() : "")
                << "@S@\r\n";
            int contador = 0;
            for (const Campo& c : Campos())
                out << "C@" << pagina << "@" << c.y << "@" << c.x << "@@" << ++contador << "@@@T@I@N@@@"
                    << c.texto.size() << "@Campo@\r\n";
        }
        out.close();
        procesador.booCargar(definiciones.string());
        procesador.strRutaArchivo(Carpeta().string());
        procesador.booInicializarImpresora();
        int contador = 0;
        for (const Campo& c : Campos()) valores->Add(rt::Variant(c.texto), "K_" + std::to_string(++contador));
    }
    void Documento(const std::string& pagina) {
        for (int i = 0; i < kPaginas; ++i) procesador.MAC_ImprimirPagina(valores, pagina);
        procesador.FinalizarDocumento();
    }
};

Trabajo& UnTrabajo() {
    static Trabajo t;
    return t;
}

void BorrarDocumentos() {
    for (const auto& e : fs::directory_iterator(Carpeta()))
        if (e.path().extension() == ".pdf") fs::remove(e.path());
}

int Imagenes(const std::string& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int n = 0;
    for (size_t at = bytes.find("/Subtype /Image"); at != std::string::npos; at = bytes.find("/Subtype /Image", at + 1))
        ++n;
    return n;
}

void BM_Campos_QPdfWriter(benchmark::State& state) {
    const QString fichero = QString::fromStdString((Carpeta() / "directo.pdf").string());
    for (auto _ : state) {
        QPdfWriter writer(fichero);
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        QFont letra("Liberation Mono");
        letra.setPixelSize(160);
        painter.setFont(letra);
        const double ascenso = QFontMetricsF(letra).ascent();
        for (int pagina = 0; pagina < kPaginas; ++pagina) {
            if (pagina > 0) writer.newPage();
            for (const Campo& c : Campos()) painter.drawText(QPointF(c.x, c.y - 10 + ascenso), QString::fromStdString(c.texto));
        }
        painter.end();
    }
    BorrarDocumentos();
}

void BM_Campos_Procesador(benchmark::State& state) {
    Trabajo& t = UnTrabajo();
    for (auto _ : state) t.Documento("3602");
    BorrarDocumentos();
}

void BM_Hojas_Procesador(benchmark::State& state) {
    Trabajo& t = UnTrabajo();
    int vez = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::last_write_time(Hoja(), fs::file_time_type::clock::now() + std::chrono::seconds(++vez));
        state.ResumeTiming();
        t.Documento("3601");
    }
    state.counters["images"] = Imagenes(prn::LastPdfFile());
    BorrarDocumentos();
}

BENCHMARK(BM_Campos_QPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Campos_Procesador)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Hojas_Procesador)->Unit(benchmark::kMillisecond)->Iterations(5);

// The console report, then each ratio against its target.
class Cocientes : public banco::InformeDeCocientes {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        Fila("fields, processor / QPdfWriter", "BM_Campos_Procesador", "BM_Campos_QPdfWriter");
        Fila("sheets, with / without the picture", "BM_Hojas_Procesador", "BM_Campos_Procesador");
    }

  private:
    void Fila(const char* que, const std::string& nuestro, const std::string& referencia) const {
        Linea(que, Cociente(nuestro + "/iterations:5", referencia + "/iterations:5"), 2.0, "", 38);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::setenv("DPX_PDF_DIR", Carpeta().c_str(), 1);
    // Page 3602 has no picture: its box each page is recorded, not shown.
    rt::SetMessagePresenter(std::make_shared<rt::RecordingPresenter>());
    prn::InstallQtPrinting();
    prn::SelectPrinter(prn::kPdfDevice);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Cocientes informe;
    benchmark::RunSpecifiedBenchmarks(&informe);
    benchmark::Shutdown();
    prn::InstallPrinterSystem(nullptr);
    fs::remove_all(Carpeta());
    return 0;
}
