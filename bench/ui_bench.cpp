// The flex grid of the windows layer against a bare QTableWidget, on the same
// work in one run:
//  - filling N rows of 8 cells the way the grid controller does: through the
//    members by name, one AddItem of a tab-joined line per row at the row's
//    position (in front of the layout's blank row, removed at the end), the
//    pending window events let run after each row, and the grid painted
//    once at the end; the reference fills a QTableWidget with the same cells
//    the quickest way Qt offers (all rows at once, one item per cell, no
//    events in between) and paints it once;
//  - sorting 10,000 rows on one column (the layer: the original's generic
//    sort, numbers as numbers; the reference: QTableWidget's text sort).
// Targets: the layer at most as slow as the reference on both (ratio <= 1.0),
// and the fill growing linearly from 2,000 to 10,000 rows.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/release/bin/bench_ui

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/flexgrid.h"
#include "ui/qt/form.h"
#include "ventanas_bench.h"

namespace {

constexpr int kCols = 8;

std::vector<std::string> Lines(int n) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::string l = std::to_string(10000000 + (i * 7919) % 90000000) + "Z";
        for (int c = 1; c < kCols; ++c) l += "\tCELDA " + std::to_string(i) + "." + std::to_string(c);
        lines.push_back(std::move(l));
    }
    return lines;
}

// A form with one grid, made without a layout file.
class GridForm : public ui::qt::Form {
  public:
    GridForm() : Form("F_BENCH") {}
    ui::qt::FlexGridWidget* grid = nullptr;

  protected:
    QWidget* CreateWindow() override {
        auto* w = new ui::qt::FormWindow<QWidget>(*this);
        w->setObjectName("F_BENCH");
        w->resize(800, 500);
        grid = new ui::qt::FlexGridWidget(w);
        grid->setObjectName("grdLista");
        grid->setGeometry(0, 0, 800, 500);
        return w;
    }
};

void FillLayer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto lines = Lines(n);
    for (auto _ : state) {
        auto form = ui::qt::New<GridForm>();
        form->Show();
        ui::ControlRef grd = form->Control("grdLista");
        grd->Let("Cols", kCols);
        grd->Let("FixedCols", 0);
        for (int i = 0; i < n; ++i) {
            grd->Call("AddItem", {lines[static_cast<size_t>(i)], i + 1});
            ui::DoEvents();
        }
        grd->Call("RemoveItem", {n + 1});
        ui::qt::FlushViews(form->Window());
        form->grid->grab();
        benchmark::DoNotOptimize(grd->Get("Rows").ToLng());
        ui::qt::ForceUnload(*form);
        form.reset();
        ui::qt::FlushDeferredDeletes();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void FillQTableWidget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto lines = Lines(n);
    for (auto _ : state) {
        QWidget window;
        window.resize(800, 500);
        auto* table = new QTableWidget(&window);
        table->setGeometry(0, 0, 800, 500);
        table->setColumnCount(kCols);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        window.show();
        table->setRowCount(n);
        for (int i = 0; i < n; ++i) {
            const QStringList cells = QString::fromStdString(lines[static_cast<size_t>(i)]).split(QChar('\t'));
            for (int c = 0; c < kCols; ++c) table->setItem(i, c, new QTableWidgetItem(cells.value(c)));
        }
        QCoreApplication::processEvents();
        table->grab();
        benchmark::DoNotOptimize(table->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void SortLayer(benchmark::State& state) {
    const auto lines = Lines(10000);
    auto form = ui::qt::New<GridForm>();
    form->Show();
    ui::ControlRef grd = form->Control("grdLista");
    grd->Let("Cols", kCols);
    for (auto _ : state) {
        state.PauseTiming();
        grd->Let("Rows", 1);
        for (const auto& l : lines) form->grid->AddItem(QString::fromStdString(l));
        form->grid->Flush();
        state.ResumeTiming();
        grd->Let("Col", 0);
        grd->Let("Row", 1);
        grd->Let("Sort", 1);
        form->grid->Flush();
        form->grid->grab();
    }
    ui::qt::ForceUnload(*form);
}

void SortQTableWidget(benchmark::State& state) {
    const auto lines = Lines(10000);
    QTableWidget table;
    table.resize(800, 500);
    table.setColumnCount(kCols);
    table.show();
    for (auto _ : state) {
        state.PauseTiming();
        table.setRowCount(0);
        table.setRowCount(static_cast<int>(lines.size()));
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            const QStringList cells = QString::fromStdString(lines[static_cast<size_t>(i)]).split(QChar('\t'));
            for (int c = 0; c < kCols; ++c) table.setItem(i, c, new QTableWidgetItem(cells.value(c)));
        }
        state.ResumeTiming();
        table.sortItems(0);
        table.grab();
    }
}

}  // namespace

BENCHMARK(FillLayer)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillQTableWidget)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SortLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(SortQTableWidget)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return banco::Ejecutar(argc, argv);
}
