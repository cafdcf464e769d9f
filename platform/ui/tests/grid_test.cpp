// The flex grid, by name as the screen manager's grid controller uses it and
// through the driver as a user does.
#include <gtest/gtest.h>

#include <QHeaderView>

#include <functional>
#include <utility>

#include "rt/error.h"
#include "test_forms.h"
#include "test_support.h"
#include "ui/qt/flexgrid.h"
#include "ui/testing/driver.h"

namespace {

using dpx::test::ErrorOf;
using ui::test::D;
using ui::testforms::F_REJILLA;
using Lines = std::vector<std::string>;

// A shown form and its grid. Members are initialised in the order declared, so form must stay
// above grd, which is looked up in it.
struct Grid {
    std::shared_ptr<F_REJILLA> form = [] {
        auto f = ui::qt::New<F_REJILLA>();
        f->Show();
        return f;
    }();
    ui::ControlRef grd = form->Control("grdDatos");

    std::string Cell(int r, int c) { return grd->Get("TextMatrix", {r, c}).ToStr(); }
    // Skips the fixed rows, so the result holds data rows only, from the top down.
    Lines Column(int c) {
        Lines out;
        for (int r = grd->Get("FixedRows").ToLng(); r < grd->Get("Rows").ToLng(); ++r) out.push_back(Cell(r, c));
        return out;
    }
    // Replaces the layout's blank row with the given lines. The blank row goes last because the
    // grid refuses to lose its only row that is not fixed; lines must therefore not be empty, and
    // the grid must be fresh.
    void Fill(const Lines& lines) {
        for (const std::string& l : lines) grd->Call("AddItem", {l});
        grd->Call("RemoveItem", {1});  // the row of the layout
    }
};

TEST(FlexGrid, StartsAsTheLayoutSaysAndKeepsTheOriginalDefaults) {
    Grid g;
    EXPECT_EQ(g.grd->TypeName(), "MSFlexGrid");
    EXPECT_EQ(g.grd->Get("Rows").ToLng(), 2);
    EXPECT_EQ(g.grd->Get("Cols").ToLng(), 3);
    EXPECT_EQ(g.grd->Get("FixedRows").ToLng(), 1);
    EXPECT_EQ(g.grd->Get("FixedCols").ToLng(), 0);
    // The second grid has a single row and none fixed, which the RemoveItem test relies on.
    auto lista = g.form->Control("grdLista");
    EXPECT_EQ(lista->Get("Rows").ToLng(), 1);
    EXPECT_EQ(lista->Get("FixedRows").ToLng(), 0);
}

TEST(FlexGrid, AddItemSplitsAtTabsAndInsertsAtTheIndex) {
    Grid g;
    g.grd->Call("AddItem", {"A\tB\tC"});
    // Leading tabs leave cells empty, so Z lands in the third column; the fourth field has no
    // column and is dropped.
    g.grd->Call("AddItem", {"\t\tZ\tsobra"});
    g.grd->Call("AddItem", {"solo"});
    // Index 1 inserts above the layout's blank row and pushes the later rows down.
    g.grd->Call("AddItem", {"primera\t1", 1});
    EXPECT_EQ(g.grd->Get("Rows").ToLng(), 6);
    // Row 0 is the fixed row and row 2 the blank one of the layout: 2 rows at the start and 4
    // added make 6.
    const Lines expected[] = {{"", "", ""}, {"primera", "1", ""}, {"", "", ""}, {"A", "B", "C"}, {"", "", "Z"}, {"solo", "", ""}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g.Cell(r, c), expected[r][static_cast<size_t>(c)]) << r << "," << c;
    EXPECT_EQ(ErrorOf([&] { g.grd->Call("AddItem", {"x", 9}); }), ui::err::InvalidRowValue);
}

TEST(FlexGrid, RemoveItemRefusesTheLastRowThatIsNotFixed) {
    Grid g;
    g.grd->Call("AddItem", {"uno"});
    // Takes away the blank row, so "uno" moves up to row 1 and becomes the only row that is not
    // fixed.
    g.grd->Call("RemoveItem", {1});
    EXPECT_EQ(g.grd->Get("Rows").ToLng(), 2);
    EXPECT_EQ(ErrorOf([&] { g.grd->Call("RemoveItem", {1}); }), ui::err::CannotRemoveLastRow);
    EXPECT_EQ(g.Cell(1, 0), "uno");
    // A fixed row and a row past the end give the same error, different from that of the last
    // remaining row.
    EXPECT_EQ(ErrorOf([&] { g.grd->Call("RemoveItem", {0}); }), ui::err::InvalidRowValue);
    EXPECT_EQ(ErrorOf([&] { g.grd->Call("RemoveItem", {5}); }), ui::err::InvalidRowValue);
    auto lista = g.form->Control("grdLista");  // no fixed rows: the one row stays
    EXPECT_EQ(ErrorOf([&] { lista->Call("RemoveItem", {0}); }), ui::err::CannotRemoveLastRow);
}

TEST(FlexGrid, GenericSortReadsNumbersAsNumbers) {
    // how is the value given to Sort; in and out are the first column before and after.
    struct Case {
        int how;
        Lines in, out;
    };
    // 1 and 2 sort generically up and down, 3 by number, 5 as text without case, 7 and 8 as text
    // with case, up and down. In the case for 5, Á comes after b, not beside a.
    const Case cases[] = {
        {1, {"10", "9", "100"}, {"9", "10", "100"}},
        {2, {"10", "9", "100"}, {"100", "10", "9"}},
        {1, {"b", "10", "A", "9", "a"}, {"9", "10", "A", "a", "b"}},  // numbers first; texts ignore case and keep order
        {1, {"1.234", "2,5", "999"}, {"2,5", "999", "1.234"}},          // Spanish number texts
        {3, {"10", "x", "9"}, {"x", "9", "10"}},                        // numeric: a text counts 0
        {5, {"b", "Á", "a"}, {"a", "b", "Á"}},
        {7, {"b", "B", "a"}, {"B", "a", "b"}},
        {8, {"b", "B", "a"}, {"b", "a", "B"}},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case, since Fill expects the blank row of the layout.
        Grid g;
        g.Fill(c.in);
        // The current column is the sort key.
        g.grd->Let("Col", 0);
        g.grd->Let("Row", 1);  // one row selected: every row takes part
        // Assigning Sort sorts at once.
        g.grd->Let("Sort", c.how);
        EXPECT_EQ(g.Column(0), c.out) << "Sort " << c.how;
    }
}

TEST(FlexGrid, SortMovesWholeRowsOnTheKeyColumns) {
    Grid g;
    g.Fill({"a\t3", "b\t1", "c\t2", "d\t0"});
    g.grd->Let("Col", 1);
    g.grd->Let("Row", 1);
    // Must follow Row, because setting Row brings RowSel back to the same row.
    g.grd->Let("RowSel", 3);  // only the first three rows
    g.grd->Let("Sort", 1);
    // Keys 3, 1, 2 become 1, 2, 3 and carry a, b, c along. Row d has the smallest key, 0, but lies
    // outside the range and stays last.
    EXPECT_EQ(g.Column(0), (Lines{"b", "c", "a", "d"}));
    EXPECT_EQ(g.Column(1), (Lines{"1", "2", "3", "0"}));
}

TEST(FlexGrid, SelectionFollowsRowColAndTheirSel) {
    Grid g;
    g.Fill({"a", "b", "c"});
    g.grd->Let("RowSel", 3);
    g.grd->Let("ColSel", 2);
    // Narrows the rows from 1-3 to row 2 alone; the columns keep their range up to ColSel 2.
    g.grd->Let("Row", 2);  // setting Row also sets RowSel
    EXPECT_EQ(g.grd->Get("RowSel").ToLng(), 2);
    EXPECT_EQ(g.grd->Get("ColSel").ToLng(), 2);
    g.grd->Let("Col", 1);
    EXPECT_EQ(g.grd->Get("ColSel").ToLng(), 1);
    // The whole-row selection of the grid controller.
    D().Log().Clear();
    // Col and Row go first, since each resets its own Sel; in the other order the range would
    // shrink again.
    g.grd->Let("Col", 0);
    g.grd->Let("Row", 3);
    g.grd->Let("ColSel", 2);
    g.grd->Let("RowSel", 3);
    EXPECT_EQ(g.grd->Text(), "c");
    // One event for Col going from 1 to 0 and one for Row from 2 to 3; setting ColSel and RowSel
    // adds none.
    EXPECT_EQ(D().Log().Of({"RowColChange"}).size(), 2u);
    // Three data rows under one fixed row make 3 the last valid Row, and three columns make 2 the
    // last valid Col.
    EXPECT_EQ(ErrorOf([&] { g.grd->Let("Row", 4); }), ui::err::InvalidRowValue);
    EXPECT_EQ(ErrorOf([&] { g.grd->Let("Col", 3); }), ui::err::InvalidColumnValue);
    EXPECT_EQ(ErrorOf([&] { g.grd->Get("TextMatrix", {1, 5}); }), ui::err::InvalidColumnValue);
    // Text writes the current cell, also in the fixed row (the captions).
    g.grd->Let("Row", 0);
    g.grd->Let("Col", 1);
    g.grd->Let("Text", "NIF");
    auto* grid = dynamic_cast<ui::qt::FlexGridWidget*>(std::dynamic_pointer_cast<ui::qt::Control>(g.grd)->Widget());
    // Comes before the Qt model is read directly, so that changes made by name have reached it.
    grid->Flush();
    // The fixed row is shown as the header of the Qt view, so its text is found in headerData.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "NIF");
}

TEST(FlexGrid, ColumnWidthsInTwips) {
    Grid g;
    auto* grid = dynamic_cast<ui::qt::FlexGridWidget*>(std::dynamic_pointer_cast<ui::qt::Control>(g.grd)->Widget());
    g.grd->Let("ColWidth", 3500, {1});
    g.grd->Let("ColWidth", 0, {2});
    g.grd->Let("ColAlignment", 7, {1});
    // The twips are kept as given: reading them back from 233 pixels would yield 3495.
    EXPECT_EQ(g.grd->Get("ColWidth", {1}).ToLng(), 3500);
    EXPECT_EQ(g.grd->Get("ColWidth", {2}).ToLng(), 0);
    EXPECT_EQ(g.grd->Get("ColAlignment", {1}).ToLng(), 7);
    grid->Flush();
    // 3500 / 15 = 233.3, cut to 233 pixels.
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 233);
    // A width of 0 hides the column.
    EXPECT_TRUE(grid->horizontalHeader()->isSectionHidden(2));
    // The widths stay when rows come and go.
    g.Fill({"a", "b"});
    grid->Flush();
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(1), 233);
    EXPECT_FALSE(g.grd->Get("ColIsVisible", {2}).ToBool());
    // Alignments run from 0 to 9.
    EXPECT_EQ(ErrorOf([&] { g.grd->Let("ColAlignment", 10, {1}); }), ui::err::InvalidPropertyValue);
}

TEST(FlexGrid, TopRowAndRowIsVisible) {
    Grid g;
    Lines many;
    for (int i = 1; i <= 100; ++i) many.push_back(std::to_string(i));
    g.Fill(many);
    EXPECT_TRUE(g.grd->Get("RowIsVisible", {1}).ToBool());
    EXPECT_FALSE(g.grd->Get("RowIsVisible", {60}).ToBool());
    EXPECT_TRUE(g.grd->Get("RowIsVisible", {0}).ToBool());  // the fixed row
    // Puts row 60 first under the fixed row, so row 59 is scrolled out just above it.
    g.grd->Let("TopRow", 60);
    EXPECT_EQ(g.grd->Get("TopRow").ToLng(), 60);
    EXPECT_TRUE(g.grd->Get("RowIsVisible", {60}).ToBool());
    EXPECT_FALSE(g.grd->Get("RowIsVisible", {59}).ToBool());
    // The last rows cannot be scrolled above the bottom of the grid.
    g.grd->Let("TopRow", 100);
    // The value is limited without an error: scrolling stops when row 100 is in view, with earlier
    // rows above it.
    EXPECT_LT(g.grd->Get("TopRow").ToLng(), 100);
    EXPECT_TRUE(g.grd->Get("RowIsVisible", {100}).ToBool());
}

TEST(FlexGrid, TheUserClicksAndDoubleClicksRows) {
    Grid g;
    Lines many;
    for (int i = 1; i <= 60; ++i) many.push_back("fila " + std::to_string(i) + "\tx");
    g.Fill(many);
    // The grid is first in the tab order: it took the focus when the form showed.
    EXPECT_EQ(D().Log().Of({"GotFocus"}), Lines{"grdDatos.GotFocus"});
    D().Log().Clear();
    D().Click(*g.grd, 3, 1);
    // Selection by rows: the whole row.
    EXPECT_EQ(g.grd->Get("Row").ToLng(), 3);
    // The click was on column 1, but selecting by rows sets Col to the first column and ColSel to
    // the last.
    EXPECT_EQ(g.grd->Get("Col").ToLng(), 0);
    EXPECT_EQ(g.grd->Get("ColSel").ToLng(), 2);
    // The grid already had the focus, so the click raises no second GotFocus.
    EXPECT_EQ(D().Log().Of({"GotFocus", "Click"}), Lines{"grdDatos.Click"});
    D().Log().Clear();
    D().DoubleClick(*g.grd, 45);  // out of sight: scrolled first
    EXPECT_EQ(g.grd->Get("Row").ToLng(), 45);
    EXPECT_EQ(g.grd->Get("MouseRow").ToLng(), 45);
    EXPECT_TRUE(g.grd->Get("RowIsVisible", {45}).ToBool());
    // Only the last event is checked, which leaves open how many Clicks come before DblClick.
    EXPECT_EQ(D().Log().Of({"Click", "DblClick"}).back(), "grdDatos.DblClick");
    // Keys move the row.
    D().Key(ui::test::Key::Down);
    EXPECT_EQ(g.grd->Get("Row").ToLng(), 46);
    D().Key(ui::test::Key::Home);
    // Home stops at the first data row, below the fixed one.
    EXPECT_EQ(g.grd->Get("Row").ToLng(), 1);
    EXPECT_TRUE(g.grd->Get("RowIsVisible", {1}).ToBool());
}

// The grid has no search by typing, and the cell the view marks as its
// current one is always the grid's Row and Col, whatever moved them.
TEST(FlexGrid, TypedLettersMoveNothingAndTheMarkedCellIsRowAndCol) {
    Grid g;
    g.Fill({"ana\t1", "bea\t2", "carlos\t3", "cecilia\t4", "dora\t5"});
    auto* grid = dynamic_cast<ui::qt::FlexGridWidget*>(std::dynamic_pointer_cast<ui::qt::Control>(g.grd)->Widget());
    // Turns the view's index into grid numbering: with one fixed row, view row 0 is grid row 1. No
    // marked cell gives (-1, -1).
    auto marked = [&] {
        const QModelIndex i = grid->currentIndex();
        return i.isValid() ? std::pair(i.row() + grid->FixedRows(), i.column() + grid->FixedCols()) : std::pair(-1, -1);
    };
    auto current = [&] { return std::pair(g.grd->Get("Row").ToLng(), g.grd->Get("Col").ToLng()); };
    D().Settle();
    EXPECT_EQ(marked(), current());
    // The steps run in order on one grid, each starting where the one before ended; row is the Row
    // expected afterwards.
    struct Step {
        const char* what;
        std::function<void()> act;
        int row;
    };
    // The texts are chosen so that a search by typing would show: from row 2, "ca" would go to
    // carlos in row 3, and "dora" would go from row 3 to row 5.
    const Step steps[] = {
        {"click", [&] { D().Click(*g.grd, 2, 0); }, 2},
        {"letters", [&] { D().Type(*g.grd, "ca"); }, 2},
        {"Alt and a letter", [&] { D().AccessKey('d'); }, 2},
        {"down", [&] { D().Key(ui::test::Key::Down); }, 3},
        {"more letters", [&] { D().Type(*g.grd, "dora"); }, 3},
        {"Row from code", [&] { g.grd->Let("Row", 5); }, 5},
        {"refilled", [&] {
             // Rows are added and removed below the current one: eva comes in as row 6, dora
             // leaves row 5, and Row stays 1.
             g.grd->Let("Row", 1);
             g.grd->Call("AddItem", {"eva\t6"});
             g.grd->Call("RemoveItem", {5});
             D().Settle();
         }, 1},
        {"the row of the titles, refilled, and the focus back", [&] {
             // Row 0 has no cell in the view. A Qt item view without a current cell picks one
             // itself when it gets the focus, so the focus goes away and back to check that
             // nothing is marked.
             g.grd->Let("Row", 0);
             g.grd->Call("AddItem", {"fe\t7"});
             D().Settle();
             D().Focus(*g.form->Control("cmdNuevo"));
             D().Focus(*g.grd);
         }, 0},
    };
    for (const Step& s : steps) {
        // Names the step in the message of a failed check.
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(g.grd->Get("Row").ToLng(), s.row);
        // A current cell among the titles marks no cell.
        EXPECT_EQ(marked(), s.row == 0 ? std::pair(-1, -1) : current());
    }
}

}  // namespace
