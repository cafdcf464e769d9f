#pragma once
// The flex grid: a grid of texts with the members of the original's
// MSFlexGrid that the system uses. Rows and columns are numbered from 0,
// fixed ones included; at most one fixed row (drawn as the column header)
// and one fixed column (drawn as the row header).
//
//   Rows, Cols, FixedRows, FixedCols       Row, Col, RowSel, ColSel (the
//   TextMatrix(r, c), Text (the cell at     selection runs from Row, Col to
//     Row, Col), TextArray(i), Clear         RowSel, ColSel; setting Row or
//   AddItem(text[, index]): a new row        Col sets RowSel or ColSel too)
//     whose cells are the text split at     TopRow, LeftCol, RowIsVisible(r),
//     tabs (cells beyond Cols dropped)         ColIsVisible(c), MouseRow, MouseCol
//   RemoveItem(index): the last row that    ColWidth(c) and RowHeight(r) in
//     is not fixed cannot go (30015)          twips (ColWidth 0 hides), ColAlignment(c)
//   Sort: 1/2 generic (numbers as numbers,  0-9, WordWrap, Redraw, HighLight,
//     9 < 10 < 100, texts without regard       FocusRect, SelectionMode (0 free,
//     to case, stable), 3/4 numeric, 5/6       1 by row, 2 by column), FillStyle,
//     texts ignoring case, 7/8 texts           AllowUserResizing, ScrollBars
//   Events: Click, DblClick, RowColChange, SelChange, EnterCell, LeaveCell.
//
// The grid keeps its cells itself and tells the view about changes in
// batches, so that filling it with tens of thousands of rows stays fast.

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/control.h"

namespace ui::qt {

class FlexGridModel;

class FlexGridWidget : public QTableView {
  public:
    explicit FlexGridWidget(QWidget* parent = nullptr);
    ~FlexGridWidget() override;

    int Rows() const { return static_cast<int>(cells_.size()); }
    int Cols() const { return cols_; }
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int n);
    void SetFixedCols(int n);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text);
    void Clear();
    void AddItem(const QString& line, int index = -1);
    void RemoveItem(int index);
    void Sort(int how);

    int Row() const { return row_; }
    int Col() const { return col_; }
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    void SetRow(int row);
    void SetCol(int col);
    void SetRowSel(int row);
    void SetColSel(int col);
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // The number of rows that fit in the grid's window below the fixed row.
    int VisibleRows() const;
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    double ColWidth(int col) const;  // twips
    void SetColWidth(int col, double twips);
    double RowHeight(int row) const;
    void SetRowHeight(int row, double twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);

    int SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int mode);
    int HighLight() const { return highLight_; }
    void SetHighLight(int h);
    int FocusRect() const { return focusRect_; }
    void SetFocusRect(int f) { focusRect_ = f; }
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int f) { fillStyle_ = f; }
    int AllowUserResizing() const { return allowResizing_; }
    void SetAllowUserResizing(int a);
    int ScrollBars() const { return scrollBars_; }
    void SetScrollBars(int s);
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);

    // The rectangle of a cell in the viewport (empty when it is not shown).
    QRect CellRect(int row, int col);
    // Tells the view what changed now (it is done on its own after a moment).
    void Flush();

    // The events of the grid, raised by the user or by code as the original.
    std::function<void(std::string_view)> onEvent;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The grid has no search by typing: a typed letter moves nothing.
    void keyboardSearch(const QString&) override {}

  private:
    friend class FlexGridModel;
    void CheckRow(int row) const;
    void CheckCol(int col) const;
    void Changed();            // the cells or their number changed
    void SelectionChanged(int oldRow, int oldCol, int oldRowSel, int oldColSel);
    void ApplyColumns();
    void ApplyTopRow();
    void RevealCurrentRow();
    void Emit(std::string_view event);
    bool CellAt(const QPoint& p, int& row, int& col);
    void SelectCell(int row, int col, bool extend);
    // The view marks the grid's current cell (Row, Col) as its own current one.
    void MarkCurrentCell();

    FlexGridModel* model_;
    std::vector<std::vector<QString>> cells_;
    int cols_ = 2;
    int fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int topRow_ = 1, leftCol_ = 1;
    std::vector<double> colWidth_;  // twips, -1 for the default
    std::vector<int> colAlign_;
    double rowHeight_ = 240;
    int selectionMode_ = 0, highLight_ = 1, focusRect_ = 1, fillStyle_ = 0, allowResizing_ = 0, scrollBars_ = 3;
    bool redraw_ = true;
    bool dirty_ = false;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool dragging_ = false;
    QTimer flushTimer_;
    QElapsedTimer sinceFlush_;
};

// Tells every grid inside the widget about its changes now (before a grab).
void FlushViews(QWidget* root);

// The control of a flex grid: the members above by name.
class FlexGrid : public FieldControl {
  public:
    using FieldControl::FieldControl;
    std::string TypeName() const override { return "MSFlexGrid"; }
    FlexGridWidget* Grid() const;

  protected:
    void Declare(Members& m) override;
    void Connect() override;
};

template <>
struct WrapperOf<FlexGridWidget> {
    using type = FlexGrid;
};

}  // namespace ui::qt
