// The printer layer against Qt's PDF writer used directly, in one run.
//
// 1. Fields: 100 pages of 400 short texts each, drawn through the layer the
//    way the print processor draws a field (transparent, bold off, size and
//    name, the name obtained, the height of "[" for the vertical correction,
//    the position, the line), against the same texts at the same places drawn
//    with QPdfWriter and QPainter directly. Target: at most 1.5 times.
// 2. Sheets: the same 100 pages, each on a sheet picture: an SVG of a form
//    with 300 texts, which the layer turns into one raster per file version
//    (the file is touched before each document, so each run pays for it once).
//    Target: within 2 times the run without the picture, the picture
//    embedded once in the document.
// Each run writes one PDF document to a temporary folder.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cocientes_bench.h"
#include "print/printer.h"
#include "print/qt_printing.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 100;
constexpr int kFields = 400;

struct Field {
    double x;
    double y;
    std::string text;
};

// 400 fields over the sheet: 20 columns of 20 rows, texts of 3 to 12
// characters.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = [] {
        std::vector<Field> out;
        for (int i = 0; i < kFields; ++i) {
            const int col = i % 20;
            const int row = i / 20;
            std::string text = "K" + std::to_string(1000 + i);
            text.resize(3 + static_cast<size_t>(i % 10), 'X');
            out.push_back({500.0 + col * 560.0, 800.0 + row * 780.0, text});
        }
        return out;
    }();
    return fields;
}

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("dpx-print-bench-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// A sheet of a form as SVG: a frame, 60 box lines and 300 texts.
fs::path SheetPicture() {
    static const fs::path file = [] {
        fs::path f = Folder() / "H3601.SVG";
        std::ofstream out(f);
        out << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" "
               "height=\"297mm\" viewBox=\"0 0 2100 2970\">\n"
               "<rect x=\"100\" y=\"100\" width=\"1900\" height=\"2770\" fill=\"none\" stroke=\"#000\" "
               "stroke-width=\"4\"/>\n";
        for (int i = 0; i < 60; ++i)
            out << "<line x1=\"100\" x2=\"2000\" y1=\"" << 150 + i * 45 << "\" y2=\"" << 150 + i * 45
                << "\" stroke=\"#000\" stroke-width=\"1\"/>\n";
        for (int i = 0; i < 300; ++i)
            out << "<text x=\"" << 120 + (i % 5) * 380 << "\" y=\"" << 180 + (i / 5) * 45
                << "\" font-family=\"Liberation Sans\" font-size=\"18\">Casilla " << i << " del modelo</text>\n";
        out << "</svg>\n";
        return f;
    }();
    return file;
}

void RemoveDocuments() {
    for (const auto& e : fs::directory_iterator(Folder()))
        if (e.path().extension() == ".pdf") fs::remove(e.path());
}

// Image objects in a PDF file written by Qt.
int ImageObjects(const std::string& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
         at = bytes.find("/Subtype /Image", at + 1))
        ++count;
    return count;
}

// One field as the print processor draws it.
void DrawField(prn::Printer& p, const Field& f) {
    p.FontTransparent(true);
    p.FontBold(false);
    p.BackgroundMode(prn::kBkTransparent);
    p.FontSize(8);
    p.FontName("COURIER NEW");
    if (p.FontName().rfind("COURIER NEW", 0) != 0) {
        p.FontSize(8);
        p.FontName("COURIER");
    }
    const double correction = std::nearbyint(161 - p.TextHeight("["));
    p.CurrentX(f.x);
    p.CurrentY(f.y + 10 + correction);
    p.PrintLine(f.text);
}

void LayerDocument(bool withSheet) {
    prn::Printer& p = prn::CurrentPrinter();
    for (int page = 0; page < kPages; ++page) {
        if (withSheet) p.PaintPicture(SheetPicture().string(), 0, 0);
        for (const Field& f : Fields()) DrawField(p, f);
        p.NewPage();
    }
    p.EndDoc();
}

void BM_Fields_Layer(benchmark::State& state) {
    for (auto _ : state) LayerDocument(false);
    state.counters["images"] = ImageObjects(prn::LastPdfFile());
    RemoveDocuments();
}

void BM_Fields_QPdfWriter(benchmark::State& state) {
    const std::string file = (Folder() / "direct.pdf").string();
    for (auto _ : state) {
        QPdfWriter writer(QString::fromStdString(file));
        writer.setResolution(1440);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        QFont font("Liberation Mono");
        font.setPixelSize(160);
        painter.setFont(font);
        const double ascent = QFontMetricsF(font).ascent();
        for (int page = 0; page < kPages; ++page) {
            if (page > 0) writer.newPage();
            for (const Field& f : Fields())
                painter.drawText(QPointF(f.x, f.y - 10 + ascent), QString::fromStdString(f.text));
        }
        painter.end();
    }
    RemoveDocuments();
}

void BM_Sheets_Layer(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new version of the picture for every document.
        fs::last_write_time(SheetPicture(), fs::file_time_type::clock::now() + std::chrono::seconds(++run));
        state.ResumeTiming();
        LayerDocument(true);
    }
    state.counters["images"] = ImageObjects(prn::LastPdfFile());
    RemoveDocuments();
}

BENCHMARK(BM_Fields_QPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fields_Layer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Sheets_Layer)->Unit(benchmark::kMillisecond)->Iterations(5);

// The console report, then the ratios against their targets.
class RatioReporter : public banco::InformeDeCocientes {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        Ratio("fields, layer / QPdfWriter", "BM_Fields_Layer/iterations:5", "BM_Fields_QPdfWriter/iterations:5", 1.5);
        Ratio("sheets, with / without the picture", "BM_Sheets_Layer/iterations:5", "BM_Fields_Layer/iterations:5",
              2.0);
    }

  private:
    void Ratio(const char* what, const std::string& ours, const std::string& reference, double target) const {
        const double ratio = Cociente(ours, reference);
        if (ratio > 0) Linea(what, ratio, target, "", 38);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::setenv("DPX_PDF_DIR", Folder().c_str(), 1);
    prn::InstallQtPrinting();
    prn::SelectPrinter(prn::kPdfDevice);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    prn::InstallPrinterSystem(nullptr);
    fs::remove_all(Folder());
    return 0;
}
