// The list view and the flex grid of the windows layer, each against a bare
// Qt widget on the same work in one run:
//  - filling a list view with N rows the way the backup preview does: the
//    preview's settings, six columns as wide as their texts, one AddItem of a
//    row without a key, its selection cleared and its five sub-items set by
//    the row number the AddItem answered, the list painted once at the end;
//    the reference builds the same items and hands them to a QTreeWidget at
//    once;
//  - filling N rows of 8 cells the way the grid controller does: through the
//    members by name, one AddItem of a tab-joined line per row at the row's
//    position (in front of the layout's blank row, removed at the end), the
//    pending window events let run after each row, and the grid painted
//    once at the end; the reference fills a QTableWidget with the same cells
//    the quickest way Qt offers (all rows at once, one item per cell, no
//    events in between) and paints it once;
//  - sorting 10,000 rows on one column (the layer: the original's generic
//    sort, numbers as numbers; the reference: QTableWidget's text sort).
// Targets: the grid at most as slow as the reference on both (ratio <= 1.0);
// both fills linear in their rows: 200,000 rows at most 2.3 times 100,000
// (printed after the table, with the references' own growth beside).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/release/bin/bench_ui

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cocientes_bench.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/flexgrid.h"
#include "ui/qt/form.h"
#include "ui/qt/listview.h"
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

constexpr int kListCols = 6;

struct ListRow {
    QStringList texts;
};

std::vector<ListRow> ListRows(int n) {
    std::vector<ListRow> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ListRow r;
        r.texts << QString::number(10000000 + (i * 7919) % 90000000) + QChar('Z');
        for (int c = 1; c < kListCols; ++c) r.texts << QStringLiteral("DATO %1.%2").arg(i).arg(c);
        rows.push_back(std::move(r));
    }
    return rows;
}

void FillListView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto rows = ListRows(n);
    for (auto _ : state) {
        QWidget window;
        window.resize(800, 500);
        auto* list = new ui::qt::ListViewWidget(&window);
        list->setGeometry(0, 0, 800, 500);
        list->SetHideSelection(false);
        list->SetFullRowSelect(true);
        list->SetMultiSelect(true);
        list->SetGridLines(true);
        list->SetSorted(false);
        list->SetLabelEdit(1);
        for (int c = 0; c < kListCols; ++c)
            list->AddColumn(QStringLiteral("K_%1").arg(c), QStringLiteral("COLUMNA %1").arg(c));
        window.show();
        for (const ListRow& r : rows) {
            const int row = list->AddItem(QString(), r.texts[0]);
            list->SetSelected(row, false);
            for (int c = 1; c < kListCols; ++c) list->SetSubItem(row, c, r.texts[c]);
        }
        QCoreApplication::processEvents();
        list->grab();
        benchmark::DoNotOptimize(list->Count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void FillQTreeWidget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto rows = ListRows(n);
    for (auto _ : state) {
        QWidget window;
        window.resize(800, 500);
        auto* tree = new QTreeWidget(&window);
        tree->setGeometry(0, 0, 800, 500);
        tree->setColumnCount(kListCols);
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        window.show();
        QList<QTreeWidgetItem*> items;
        items.reserve(n);
        for (const ListRow& r : rows) items.push_back(new QTreeWidgetItem(r.texts));
        tree->addTopLevelItems(items);
        QCoreApplication::processEvents();
        tree->grab();
        benchmark::DoNotOptimize(tree->topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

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

BENCHMARK(FillListView)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FillQTreeWidget)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FillLayer)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillLayer)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FillQTableWidget)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(FillQTableWidget)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SortLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(SortQTableWidget)->Unit(benchmark::kMillisecond);

namespace {

// The console report, then how each fill grows from 100,000 to 200,000 rows
// against its target, with the reference's growth in the same run beside it.
class Crecimiento : public banco::InformeDeCocientes {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        Fila("list fill", "FillListView", "FillQTreeWidget");
        Fila("grid fill", "FillLayer", "FillQTableWidget");
    }

  private:
    double Crece(const std::string& nombre) const {
        return Cociente(nombre + "/200000/iterations:3", nombre + "/100000/iterations:3");
    }
    void Fila(const std::string& que, const std::string& nuestro, const std::string& referencia) const {
        char mas[96] = "";
        if (const double ref = Crece(referencia); ref > 0)
            std::snprintf(mas, sizeof mas, "; %s: %.2f", referencia.c_str(), ref);
        Linea(que + ", 200000 / 100000 rows:", Crece(nuestro), 2.3, mas);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Crecimiento informe;
    return banco::Ejecutar(argc, argv, {}, {}, &informe);
}
