/*
 * Keeps a grid of texts in its own arrays and shows it through a table view whose model covers the
 * cells outside the fixed row and column; the view's headers draw those. Changes to the number or
 * order of rows and columns mark the grid dirty and start a timer, and Flush then brings model,
 * widths and scroll position up to date in one go. Row and column numbers in the widget count the
 * fixed ones, while model indexes and scroll bar values start after them. Mouse, keys and property
 * setters meet in SelectionChanged, which raises the events that the control passes to the forms.
 */
#include "ui/qt/flexgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "layer.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/text.h"
#include "ui/app.h"

namespace ui::qt {

using detail::Q;
using detail::S;

// ---- The model the view reads ----------------------------------------------------------
// It answers for the rows and columns that are not fixed; the fixed ones are
// the headers. Its counts change only when the grid flushes.

class FlexGridModel : public QAbstractTableModel {
  public:
    // The grid is also the QObject parent, so it deletes the model with itself.
    explicit FlexGridModel(FlexGridWidget* grid) : QAbstractTableModel(grid), g_(grid) {}

    // rows_ and cols_ are copies taken by Reset, because Qt requires a model to announce changes
    // of its counts; cells_ may already have more or fewer rows. A valid parent gets 0, since
    // cells have no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row() + g_->fixedRows_, c = index.column() + g_->fixedCols_;
        // Rows or columns may have gone since the last Reset, and the view can still ask for them
        // by the old counts.
        if (r >= g_->Rows() || c >= g_->cols_) return {};
        switch (role) {
            case Qt::DisplayRole:
                return g_->cells_[static_cast<size_t>(r)][static_cast<size_t>(c)];
            case Qt::TextAlignmentRole:
                return static_cast<int>(Alignment(c, g_->cells_[static_cast<size_t>(r)][static_cast<size_t>(c)]));
            case Qt::BackgroundRole:
                // The view runs in NoSelection mode, so the selected block is coloured here
                // through the brushes of its cells.
                if (Selected(r, c)) return g_->palette().brush(QPalette::Highlight);
                return {};
            case Qt::ForegroundRole:
                if (Selected(r, c)) return g_->palette().brush(QPalette::HighlightedText);
                return {};
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role == Qt::DisplayRole) {
            // At most one row and one column can be fixed, so the header texts come from row 0 and
            // column 0. Section 2 with one fixed column is column 3.
            if (o == Qt::Horizontal && g_->fixedRows_ > 0 && !g_->cells_.empty()) {
                const int c = section + g_->fixedCols_;
                if (c < g_->cols_) return g_->cells_[0][static_cast<size_t>(c)];
            }
            if (o == Qt::Vertical && g_->fixedCols_ > 0) {
                const int r = section + g_->fixedRows_;
                if (r < g_->Rows()) return g_->cells_[static_cast<size_t>(r)][0];
            }
            return QString();
        }
        if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

    // Enabled without selectable or editable: the view may make a cell current but neither selects
    // nor edits it.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

    // The counts change between begin and end, so the view drops its old indexes with them. Five
    // rows, one of them fixed, give the model four.
    void Reset() {
        beginResetModel();
        rows_ = std::max(0, g_->Rows() - g_->fixedRows_);
        cols_ = std::max(0, g_->cols_ - g_->fixedCols_);
        endResetModel();
    }

    // Codes 0 to 8 go in threes: left, centre, right, and within each top, middle, bottom, so 7 is
    // right and middle. With 9 the cell's text decides, so cells of one column can differ.
    Qt::Alignment Alignment(int col, const QString& text) const {
        const int a = g_->colAlign_[static_cast<size_t>(col)];
        switch (a) {
            case 0:
                return Qt::AlignLeft | Qt::AlignTop;
            case 1:
                return Qt::AlignLeft | Qt::AlignVCenter;
            case 2:
                return Qt::AlignLeft | Qt::AlignBottom;
            case 3:
                return Qt::AlignHCenter | Qt::AlignTop;
            case 4:
                return Qt::AlignCenter;
            case 5:
                return Qt::AlignHCenter | Qt::AlignBottom;
            case 6:
                return Qt::AlignRight | Qt::AlignTop;
            case 7:
                return Qt::AlignRight | Qt::AlignVCenter;
            case 8:
                return Qt::AlignRight | Qt::AlignBottom;
            default:  // general: texts left, numbers right
                return (rt::IsNumericText(S(text)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        }
    }

    // The block runs from row_, col_ to rowSel_, colSel_, both ends included and in either order:
    // row 5 with rowSel 2 covers rows 2 to 5. highLight_ 0 hides it, 1 shows it, and 2 shows it
    // while the grid has the focus.
    bool Selected(int r, int c) const {
        if (g_->highLight_ == 0 || (g_->highLight_ == 2 && !g_->hasFocus())) return false;
        const int r0 = std::min(g_->row_, g_->rowSel_), r1 = std::max(g_->row_, g_->rowSel_);
        const int c0 = std::min(g_->col_, g_->colSel_), c1 = std::max(g_->col_, g_->colSel_);
        return r >= r0 && r <= r1 && c >= c0 && c <= c1;
    }

  private:
    FlexGridWidget* g_;
    int rows_ = 0, cols_ = 0;
};

// ---- The grid ---------------------------------------------------------------------------

namespace {
// Used for a column whose stored width is negative.
constexpr double kDefaultColWidth = 960;  // twips
}

FlexGridWidget::FlexGridWidget(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)) {
    // The grid starts with two rows and two columns. Each row of cells_ must hold cols_ texts, and
    // colWidth_ and colAlign_ one entry a column; much of the code indexes them without a check.
    // Width -1 means the default, alignment 9 the general one.
    cells_.assign(2, std::vector<QString>(2));
    colWidth_.assign(2, -1);
    colAlign_.assign(2, 9);
    setModel(model_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes to the next control, not to the next cell.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // Moves are then reported without a pressed button too, which keeps mouseRow_ and mouseCol_ up
    // to date.
    setMouseTracking(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // Allows column widths below the style's own minimum, which resizeSection would otherwise
    // enforce.
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(TwipsToPixels(kDefaultColWidth));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(rowHeight_));
    flushTimer_.setSingleShot(true);
    QObject::connect(&flushTimer_, &QTimer::timeout, this, [this] { Flush(); });
    // Scrolling by item makes the bar's value a row count: value 3 with one fixed row means top
    // row 4. While the grid is dirty the bar may move because the model is being reset, and that
    // must not overwrite the wanted topRow_.
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!dirty_) topRow_ = v + fixedRows_;
    });
    QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!dirty_) leftCol_ = v + fixedCols_;
    });
    // The grid scrolls itself; the view's current cell only marks Row, Col,
    // again after every refill of the view.
    setAutoScroll(false);
    // Must be connected after setModel: slots run in the order of their connection, and the view's
    // own reset drops the current index first.
    QObject::connect(model_, &QAbstractItemModel::modelReset, this, [this] { MarkCurrentCell(); });
    // Flush does nothing for a grid that is not dirty, so the first fill has to be marked as a
    // change.
    Changed();
    Flush();
}

FlexGridWidget::~FlexGridWidget() = default;

// Fixed rows pass too: the range is 0 to Rows() - 1.
void FlexGridWidget::CheckRow(int row) const {
    if (row < 0 || row >= Rows()) RaiseUi(err::InvalidRowValue);
}

void FlexGridWidget::CheckCol(int col) const {
    if (col < 0 || col >= cols_) RaiseUi(err::InvalidColumnValue);
}

// A running timer is not started again, so a steady stream of changes cannot put the flush off: it
// falls due 30 ms after the first.
void FlexGridWidget::Changed() {
    dirty_ = true;
    if (!flushTimer_.isActive()) flushTimer_.start(30);
}

// The order matters. dirty_ stays set through the reset and the column pass, so that scroll bar
// moves they cause leave topRow_ and leftCol_ alone. It must be cleared before ApplyTopRow and
// RevealCurrentRow, which return at once on a dirty grid. sinceFlush_ restarts for the limit in
// viewportEvent.
void FlexGridWidget::Flush() {
    flushTimer_.stop();
    if (!dirty_) return;
    sinceFlush_.start();
    model_->Reset();
    horizontalHeader()->setVisible(fixedRows_ > 0);
    verticalHeader()->setVisible(fixedCols_ > 0);
    ApplyColumns();
    dirty_ = false;
    ApplyTopRow();
    RevealCurrentRow();
    viewport()->update();
}

// A stored width of 0 hides the column, a negative one means the default, and others are twips.
// With one fixed column, column 3 is section 2 of the header.
void FlexGridWidget::ApplyColumns() {
    QHeaderView* h = horizontalHeader();
    for (int c = fixedCols_; c < cols_; ++c) {
        const double tw = colWidth_[static_cast<size_t>(c)];
        const int section = c - fixedCols_;
        if (tw == 0) {
            h->setSectionHidden(section, true);
            continue;
        }
        h->setSectionHidden(section, false);
        h->resizeSection(section, TwipsToPixels(tw < 0 ? kDefaultColWidth : tw));
    }
    // The single fixed column is the vertical header, so its width comes from colWidth_[0] and is
    // not part of the loop above.
    if (fixedCols_ > 0) {
        const double tw = colWidth_[0];
        verticalHeader()->setFixedWidth(tw == 0 ? 0 : TwipsToPixels(tw < 0 ? kDefaultColWidth : tw));
    }
    // The fixed row is the horizontal header and takes the common row height.
    horizontalHeader()->setFixedHeight(TwipsToPixels(rowHeight_));
}

// On a dirty grid this waits: Flush calls it again once the model has the new counts.
void FlexGridWidget::ApplyTopRow() {
    if (dirty_) return;
    const int v = std::max(0, topRow_ - fixedRows_);
    // The bar's maximum may still be too low for v, and setValue would cut v down to it, so the
    // range is widened first. Top row 10 with one fixed row sets the value 9.
    verticalScrollBar()->setRange(0, std::max(verticalScrollBar()->maximum(), v));
    verticalScrollBar()->setValue(v);
    horizontalScrollBar()->setValue(std::max(0, leftCol_ - fixedCols_));
}

// The current row is in sight whenever the grid is shown, resized or filled
// again: the least scroll that shows it.
void FlexGridWidget::RevealCurrentRow() {
    if (dirty_ || row_ < fixedRows_ || row_ >= Rows() || RowIsVisible(row_)) return;
    // A row above the view becomes the top one, a row below it the last one in sight: row 30 with
    // ten visible rows gives top row 21.
    SetTopRow(row_ < topRow_ ? row_ : row_ - VisibleRows() + 1);
}

void FlexGridWidget::Emit(std::string_view event) {
    if (onEvent) onEvent(event);
}

// Rows that stay keep their texts and new ones start empty. The selection is pulled back into
// range without events: going from 10 rows to 4 turns row 7 into 3. topRow_ does not fall below
// fixedRows_, even when just the fixed row is left.
void FlexGridWidget::SetRows(int rows) {
    if (rows < fixedRows_ || rows > 2000000) RaiseUi(err::InvalidPropertyValue);
    cells_.resize(static_cast<size_t>(rows), std::vector<QString>(static_cast<size_t>(cols_)));
    row_ = std::min(row_, std::max(0, rows - 1));
    rowSel_ = std::min(rowSel_, std::max(0, rows - 1));
    topRow_ = std::min(topRow_, std::max(fixedRows_, rows - 1));
    Changed();
}

// Texts, widths and alignments are resized together, so each column keeps an entry in all of them.
// New columns get the default width and general alignment.
void FlexGridWidget::SetCols(int cols) {
    if (cols < fixedCols_ || cols > 32767) RaiseUi(err::InvalidPropertyValue);
    cols_ = cols;
    for (auto& r : cells_) r.resize(static_cast<size_t>(cols));
    colWidth_.resize(static_cast<size_t>(cols), -1);
    colAlign_.resize(static_cast<size_t>(cols), 9);
    col_ = std::min(col_, std::max(0, cols - 1));
    colSel_ = std::min(colSel_, std::max(0, cols - 1));
    leftCol_ = std::min(leftCol_, std::max(fixedCols_, cols - 1));
    Changed();
}

void FlexGridWidget::SetFixedRows(int n) {
    // One fixed row needs at least two rows, so that one remains to scroll. Zero is accepted even
    // for a grid without rows.
    if (n < 0 || n > 1 || n >= std::max(1, Rows())) RaiseUi(err::InvalidPropertyValue);
    // A grid scrolled to its first row stays so.
    if (topRow_ == fixedRows_) topRow_ = n;
    fixedRows_ = n;
    topRow_ = std::max(topRow_, n);
    Changed();
}

void FlexGridWidget::SetFixedCols(int n) {
    if (n < 0 || n > 1 || n >= std::max(1, cols_)) RaiseUi(err::InvalidPropertyValue);
    // As with the rows, a grid showing its first free column goes on doing so.
    if (leftCol_ == fixedCols_) leftCol_ = n;
    fixedCols_ = n;
    leftCol_ = std::max(leftCol_, n);
    Changed();
}

QString FlexGridWidget::TextMatrix(int row, int col) const {
    CheckRow(row);
    CheckCol(col);
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// A text changes no counts, so a repaint is enough and the grid is not marked dirty. Fixed cells
// are painted by the headers, which have viewports of their own to update.
void FlexGridWidget::SetTextMatrix(int row, int col, const QString& text) {
    CheckRow(row);
    CheckCol(col);
    cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
    viewport()->update();
    if (row < fixedRows_) horizontalHeader()->viewport()->update();
    if (col < fixedCols_) verticalHeader()->viewport()->update();
}

// With fillStyle_ 0 just the current cell gets the text, otherwise the whole selected block: rows
// 1 to 3 and columns 1 to 2 make six cells.
void FlexGridWidget::SetText(const QString& text) {
    if (fillStyle_ == 0) return SetTextMatrix(row_, col_, text);
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) SetTextMatrix(r, c, text);
}

// Empties the texts, fixed cells included; counts, widths, alignments and the selection stay.
void FlexGridWidget::Clear() {
    for (auto& r : cells_)
        for (auto& c : r) c.clear();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

// A negative index appends, as does one equal to Rows(). Tabs part the fields: "a", two tabs and
// "c" fill the first three columns with "a", nothing and "c". Missing fields stay empty, and those
// beyond the last column are dropped. row_ and rowSel_ keep their numbers, so a row inserted above
// them shifts other texts under the selection.
void FlexGridWidget::AddItem(const QString& line, int index) {
    const int at = index < 0 ? Rows() : index;
    if (at > Rows()) RaiseUi(err::InvalidRowValue);
    std::vector<QString> row(static_cast<size_t>(cols_));
    qsizetype start = 0;
    for (int c = 0; c < cols_; ++c) {
        const qsizetype tab = line.indexOf(QChar('\t'), start);
        row[static_cast<size_t>(c)] = line.mid(start, tab < 0 ? -1 : tab - start);
        if (tab < 0) break;
        start = tab + 1;
    }
    cells_.insert(cells_.begin() + at, std::move(row));
    Changed();
}

void FlexGridWidget::RemoveItem(int index) {
    CheckRow(index);
    if (index < fixedRows_) RaiseUi(err::InvalidRowValue);
    // One row that is not fixed has to remain. The limits below rely on it: after the erase,
    // Rows() - 1 is still at least fixedRows_, so topRow_ cannot slip into the fixed row.
    if (Rows() - fixedRows_ <= 1) RaiseUi(err::CannotRemoveLastRow);
    cells_.erase(cells_.begin() + index);
    row_ = std::min(row_, Rows() - 1);
    rowSel_ = std::min(rowSel_, Rows() - 1);
    topRow_ = std::min(topRow_, Rows() - 1);
    Changed();
}

// Odd codes sort upwards, even ones downwards. 1 and 2 compare numbers as numbers and the rest as
// folded text, 3 and 4 compare by value, 5 and 6 by folded text, 7 and 8 by the text as it stands.
// Several selected rows are sorted among themselves.
void FlexGridWidget::Sort(int how) {
    if (how < 0 || how > 9) RaiseUi(err::InvalidPropertyValue);
    if (how == 0 || how == 9) return;  // none; a custom sort needs a Compare handler
    int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    if (r0 == r1) {  // one row selected: every row that is not fixed
        r0 = fixedRows_;
        r1 = Rows() - 1;
    }
    r0 = std::max(r0, 0);
    if (r1 <= r0) return;
    // The selected columns are the keys, the leftmost counting first; the next one decides between
    // rows that are equal so far.
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    struct KeyCell {
        bool number;
        double value;
        std::string text;
    };
    const size_t n = static_cast<size_t>(r1 - r0 + 1);
    const size_t k = static_cast<size_t>(c1 - c0 + 1);
    // Each cell is parsed and folded once here, not at every comparison. Keys lie row after row:
    // with two key columns, row 3 and column 1 is entry 7.
    std::vector<KeyCell> keys(n * k);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < k; ++j) {
            const std::string s = S(cells_[static_cast<size_t>(r0) + i][static_cast<size_t>(c0) + j]);
            KeyCell& key = keys[i * k + j];
            // A text that is no number gets the value 0, so codes 3 and 4 place it among the
            // zeros.
            std::optional<double> d = (how <= 4) ? rt::ParseDouble(s) : std::nullopt;
            key.number = d.has_value();
            key.value = d.value_or(0);
            key.text = (how == 7 || how == 8) ? s : rt::FoldKey(s);
        }
    const bool descending = how % 2 == 0;
    // Turning the sign of r for a downward sort turns the whole order: code 1 gives 9, 10, abc,
    // and code 2 gives abc, 10, 9. Equal rows return false both ways, as stable_sort requires, and
    // so keep their earlier order in either direction.
    auto compare = [&](size_t a, size_t b) {
        for (size_t j = 0; j < k; ++j) {
            const KeyCell& x = keys[a * k + j];
            const KeyCell& y = keys[b * k + j];
            int r = 0;
            if (how == 3 || how == 4) {
                r = x.value < y.value ? -1 : x.value > y.value ? 1 : 0;
            } else if (how <= 2) {
                if (x.number && y.number)
                    r = x.value < y.value ? -1 : x.value > y.value ? 1 : 0;
                else if (x.number != y.number)
                    r = x.number ? -1 : 1;  // numbers before texts
                else
                    r = x.text.compare(y.text);
            } else {
                r = x.text.compare(y.text);
            }
            if (r != 0) return descending ? r > 0 : r < 0;
        }
        return false;
    };
    // Row numbers are sorted instead of the rows, because the keys are found by a row's original
    // place.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), compare);
    std::vector<std::vector<QString>> sorted;
    sorted.reserve(n);
    // The rows go through a second vector; moving them straight to their new places would
    // overwrite rows still to be moved.
    for (size_t i : order) sorted.push_back(std::move(cells_[static_cast<size_t>(r0) + i]));
    for (size_t i = 0; i < n; ++i) cells_[static_cast<size_t>(r0) + i] = std::move(sorted[i]);
    Changed();
}

// Row 0 with one fixed row asks the model for row -1 and gets an invalid index. So does a row
// added since the last Flush, which the model does not count yet; the modelReset connection marks
// that one later.
void FlexGridWidget::MarkCurrentCell() {
    if (!selectionModel()) return;
    // None while Row or Col is in a fixed row or column (the headers); set
    // even then, so that taking the focus does not mark the first cell.
    const QModelIndex current = model_->index(row_ - fixedRows_, col_ - fixedCols_);
    if (current != currentIndex() || !current.isValid()) setCurrentIndex(current);
}

// Callers change the fields first and pass the old values, so handlers read the new position.
// SelChange also follows a move of just the far end of the block, which raises none of the three
// cell events.
void FlexGridWidget::SelectionChanged(int oldRow, int oldCol, int oldRowSel, int oldColSel) {
    MarkCurrentCell();
    viewport()->update();
    if (row_ != oldRow || col_ != oldCol) {
        Emit("LeaveCell");
        Emit("EnterCell");
        Emit("RowColChange");
    }
    if (row_ != oldRow || col_ != oldCol || rowSel_ != oldRowSel || colSel_ != oldColSel) Emit("SelChange");
}

void FlexGridWidget::SetRow(int row) {
    CheckRow(row);
    const int r = row_, c = col_, rs = rowSel_, cs = colSel_;
    // The block shrinks to one row, while its columns stay as they were. SetRowSel moves the far
    // end alone.
    row_ = rowSel_ = row;
    SelectionChanged(r, c, rs, cs);
}

void FlexGridWidget::SetCol(int col) {
    CheckCol(col);
    const int r = row_, c = col_, rs = rowSel_, cs = colSel_;
    col_ = colSel_ = col;
    SelectionChanged(r, c, rs, cs);
}

void FlexGridWidget::SetRowSel(int row) {
    CheckRow(row);
    const int r = row_, c = col_, rs = rowSel_, cs = colSel_;
    rowSel_ = row;
    SelectionChanged(r, c, rs, cs);
}

void FlexGridWidget::SetColSel(int col) {
    CheckCol(col);
    const int r = row_, c = col_, rs = rowSel_, cs = colSel_;
    colSel_ = col;
    SelectionChanged(r, c, rs, cs);
}

// Counts whole rows: 215 pixels at 20 a row are ten. Before the grid is shown its viewport has no
// final size, so the height is worked out from the widget's own, less the frame and the fixed row.
// At least 1 is returned, so callers can page and scroll by it.
int FlexGridWidget::VisibleRows() const {
    const int rowPx = std::max(1, TwipsToPixels(rowHeight_));
    int h = 0;
    if (isVisible()) {
        h = viewport()->height();
    } else {
        h = height() - 2 * frameWidth() - (fixedRows_ > 0 ? TwipsToPixels(rowHeight_) : 0);
    }
    return std::max(1, h / rowPx);
}

int FlexGridWidget::TopRow() const {
    return topRow_;
}

void FlexGridWidget::SetTopRow(int row) {
    CheckRow(row);
    // The last page stays full: 50 rows with ten visible allow 40 at most. With fewer rows than
    // fit, the limit is fixedRows_, which also keeps the bounds of clamp in order.
    const int last = std::max(fixedRows_, Rows() - VisibleRows());
    topRow_ = std::clamp(row, fixedRows_, last);
    ApplyTopRow();
}

int FlexGridWidget::LeftCol() const {
    return leftCol_;
}

void FlexGridWidget::SetLeftCol(int col) {
    CheckCol(col);
    // A fixed column is a valid argument but means the first one that can scroll.
    leftCol_ = std::max(col, fixedCols_);
    ApplyTopRow();
}

bool FlexGridWidget::RowIsVisible(int row) const {
    CheckRow(row);
    // Fixed rows do not scroll, so they count as visible wherever topRow_ stands.
    if (row < fixedRows_) return true;
    return row >= topRow_ && row < topRow_ + VisibleRows();
}

bool FlexGridWidget::ColIsVisible(int col) const {
    CheckCol(col);
    if (col < fixedCols_) return true;
    if (colWidth_[static_cast<size_t>(col)] == 0) return false;
    return col >= leftCol_;
}

double FlexGridWidget::ColWidth(int col) const {
    CheckCol(col);
    const double tw = colWidth_[static_cast<size_t>(col)];
    return tw < 0 ? kDefaultColWidth : tw;
}

void FlexGridWidget::SetColWidth(int col, double twips) {
    CheckCol(col);
    // -1 brings the default width back and 0 hides the column. isfinite also stops a NaN, which
    // the comparison would let through.
    if (twips < -1 || !std::isfinite(twips)) RaiseUi(err::InvalidPropertyValue);
    colWidth_[static_cast<size_t>(col)] = twips;
    // On a dirty grid the header may not have this column's section yet; Flush applies the width
    // then.
    if (!dirty_) ApplyColumns();
}

double FlexGridWidget::RowHeight(int row) const {
    CheckRow(row);
    return rowHeight_;
}

void FlexGridWidget::SetRowHeight(int row, double twips) {
    CheckRow(row);
    if (twips <= 0 || !std::isfinite(twips)) RaiseUi(err::InvalidPropertyValue);
    // One height for every row: the system's grids never give rows their own.
    rowHeight_ = twips;
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(twips));
    // ApplyColumns also gives the horizontal header, the fixed row, its new height.
    if (!dirty_) ApplyColumns();
}

int FlexGridWidget::ColAlignment(int col) const {
    CheckCol(col);
    return colAlign_[static_cast<size_t>(col)];
}

void FlexGridWidget::SetColAlignment(int col, int alignment) {
    CheckCol(col);
    if (alignment < 0 || alignment > 9) RaiseUi(err::InvalidPropertyValue);
    colAlign_[static_cast<size_t>(col)] = alignment;
    viewport()->update();
}

void FlexGridWidget::SetSelectionMode(int mode) {
    if (mode < 0 || mode > 2) RaiseUi(err::InvalidPropertyValue);
    // Just SelectCell reads the mode, so the present selection stays until the next click or key.
    selectionMode_ = mode;
}

void FlexGridWidget::SetHighLight(int h) {
    if (h < 0 || h > 2) RaiseUi(err::InvalidPropertyValue);
    highLight_ = h;
    viewport()->update();
}

void FlexGridWidget::SetAllowUserResizing(int a) {
    if (a < 0 || a > 3) RaiseUi(err::InvalidPropertyValue);
    allowResizing_ = a;
    // Values 1 and 3 have the low bit set and let the user drag the column borders.
    horizontalHeader()->setSectionResizeMode((a & 1) ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void FlexGridWidget::SetScrollBars(int s) {
    if (s < 0 || s > 3) RaiseUi(err::InvalidPropertyValue);
    scrollBars_ = s;
    // The low bit stands for the horizontal bar and the next one for the vertical, so 3 allows
    // both and 0 none.
    setHorizontalScrollBarPolicy((s & 1) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((s & 2) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// The grid is flushed while painting is still off, so the first paint afterwards shows the
// finished state.
void FlexGridWidget::SetRedraw(bool on) {
    redraw_ = on;
    if (on) Flush();
    viewport()->setUpdatesEnabled(on);
}

// The flush gives the model the present counts; without it a new row would have no place yet.
// Fixed cells have no model index and give an empty rectangle.
QRect FlexGridWidget::CellRect(int row, int col) {
    Flush();
    if (row < fixedRows_ || col < fixedCols_ || row >= Rows() || col >= cols_) return {};
    return visualRect(model_->index(row - fixedRows_, col - fixedCols_));
}

// Over an empty part of the view this returns false and leaves row and col untouched.
bool FlexGridWidget::CellAt(const QPoint& p, int& row, int& col) {
    const QModelIndex i = indexAt(p);
    if (!i.isValid()) return false;
    row = i.row() + fixedRows_;
    col = i.column() + fixedCols_;
    return true;
}

// The way in for mouse and keys. It checks no ranges, so callers must pass an existing cell that
// is not fixed. With extend, row_ and col_ stay as the anchor. In row mode a click on column 2 of
// a grid with five columns, one fixed, sets col_ to 1 and colSel_ to 4.
void FlexGridWidget::SelectCell(int row, int col, bool extend) {
    const int r = row_, c = col_, rs = rowSel_, cs = colSel_;
    if (!extend) {
        row_ = row;
        col_ = col;
    }
    rowSel_ = row;
    colSel_ = col;
    if (selectionMode_ == 1) {  // whole rows
        if (!extend) col_ = fixedCols_;
        colSel_ = cols_ - 1;
    } else if (selectionMode_ == 2) {  // whole columns
        if (!extend) row_ = fixedRows_;
        rowSel_ = Rows() - 1;
    }
    SelectionChanged(r, c, rs, cs);
}

void FlexGridWidget::mousePressEvent(QMouseEvent* e) {
    // Rows added since the last flush must be in the view before the hit test. The base class is
    // not called, so Qt's own press handling does not touch the current cell.
    Flush();
    // The focus moves first, as with any control.
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
    int row = 0, col = 0;
    if (e->button() == Qt::LeftButton && CellAt(e->position().toPoint(), row, col)) {
        dragging_ = true;
        SelectCell(row, col, (e->modifiers() & Qt::ShiftModifier) != 0);
    }
    e->accept();
}

void FlexGridWidget::mouseMoveEvent(QMouseEvent* e) {
    int row = 0, col = 0;
    if (CellAt(e->position().toPoint(), row, col)) {
        mouseRow_ = row;
        mouseCol_ = col;
        // Moves within one cell are skipped. In row mode colSel_ is the last column, so SelectCell
        // often runs all the same, but SelectionChanged raises nothing when no field changed.
        if (dragging_ && (e->buttons() & Qt::LeftButton) && (row != rowSel_ || col != colSel_)) SelectCell(row, col, true);
    }
    e->accept();
}

// Click needs a press that hit a cell. dragging_ is cleared before the event, so mouse moves that
// arrive during its handler do not extend the selection.
void FlexGridWidget::mouseReleaseEvent(QMouseEvent* e) {
    const bool was = dragging_;
    dragging_ = false;
    if (e->button() == Qt::LeftButton && was) Emit("Click");
    e->accept();
}

void FlexGridWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    int row = 0, col = 0;
    if (e->button() == Qt::LeftButton && CellAt(e->position().toPoint(), row, col)) {
        mouseRow_ = row;
        mouseCol_ = col;
        // Qt sends this event in place of the second press, so the flag is set here for the
        // release that follows: a double click raises Click, DblClick and Click.
        dragging_ = true;
        Emit("DblClick");
    }
    e->accept();
}

void FlexGridWidget::keyPressEvent(QKeyEvent* e) {
    Flush();
    int row = row_, col = col_;
    // A page keeps one row in sight from the page before: ten visible rows move by nine.
    const int page = std::max(1, VisibleRows() - 1);
    switch (e->key()) {
        case Qt::Key_Up:
            row = std::max(fixedRows_, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(Rows() - 1, row + 1);
            break;
        case Qt::Key_Left:
            col = std::max(fixedCols_, col - 1);
            break;
        case Qt::Key_Right:
            col = std::min(cols_ - 1, col + 1);
            break;
        case Qt::Key_PageUp:
            row = std::max(fixedRows_, row - page);
            break;
        case Qt::Key_PageDown:
            row = std::min(Rows() - 1, row + page);
            break;
        case Qt::Key_Home:
            row = fixedRows_;
            break;
        case Qt::Key_End:
            row = Rows() - 1;
            break;
        default:
            QTableView::keyPressEvent(e);
            return;
    }
    // Gives up when the target is still fixed, as with Left while row_ is the fixed row, or Down
    // in a grid with no other row.
    if (row < fixedRows_ || col < fixedCols_) return;
    SelectCell(row, col, (e->modifiers() & Qt::ShiftModifier) != 0);
    if (!RowIsVisible(row)) SetTopRow(row < topRow_ ? row : row - VisibleRows() + 1);
    e->accept();
}

bool FlexGridWidget::viewportEvent(QEvent* e) {
    // A paint shows the cells as they are, but while rows keep coming (a load
    // that lets the events run after each row) the view is told at most every
    // tenth of a second, else every row would repaint the grid.
    if (e->type() == QEvent::Paint && dirty_ && (!sinceFlush_.isValid() || sinceFlush_.elapsed() >= 100)) Flush();
    return QTableView::viewportEvent(e);
}

// Brings the grids below root up to date at once, at whatever depth; root itself is not among
// them.
void FlushViews(QWidget* root) {
    if (!root) return;
    for (FlexGridWidget* g : root->findChildren<FlexGridWidget*>()) g->Flush();
}

// The base class lays the view out first; the scroll range and the number of visible rows are
// right after that.
void FlexGridWidget::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    ApplyTopRow();
    RevealCurrentRow();
}

void FlexGridWidget::showEvent(QShowEvent* e) {
    QTableView::showEvent(e);
    // From here on VisibleRows measures the real viewport instead of its estimate, so the scroll
    // position and the current row are checked again.
    ApplyTopRow();
    RevealCurrentRow();
}

// ---- The control ----------------------------------------------------------------------------

FlexGridWidget* FlexGrid::Grid() const {
    // Raises an error instead of returning null, so the members below use the result unchecked.
    auto* g = dynamic_cast<FlexGridWidget*>(W());
    if (!g) rt::Raise(rt::err::NoSuchMember);
    return g;
}

void FlexGrid::Connect() {
    // The constructor's own changes come before this and reach no handler.
    Grid()->onEvent = [this](std::string_view event) { Raise(event); };
}

void FlexGrid::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Text");
    // Binds a getter and setter pair to a name. m is captured by reference, which holds because
    // the helper runs just within Declare; the stored lambdas copy the method pointers instead.
    // Values are 32-bit, since a grid may have 2000000 rows.
    auto number = [this, &m](const char* name, int (FlexGridWidget::*get)() const, void (FlexGridWidget::*set)(int)) {
        m.Simple(
            name, [this, get] { return rt::Variant(static_cast<int32_t>((Grid()->*get)())); },
            [this, set](const rt::Variant& v) { (Grid()->*set)(v.ToLng()); });
    };
    number("Rows", &FlexGridWidget::Rows, &FlexGridWidget::SetRows);
    number("Cols", &FlexGridWidget::Cols, &FlexGridWidget::SetCols);
    number("FixedRows", &FlexGridWidget::FixedRows, &FlexGridWidget::SetFixedRows);
    number("FixedCols", &FlexGridWidget::FixedCols, &FlexGridWidget::SetFixedCols);
    number("Row", &FlexGridWidget::Row, &FlexGridWidget::SetRow);
    number("Col", &FlexGridWidget::Col, &FlexGridWidget::SetCol);
    number("RowSel", &FlexGridWidget::RowSel, &FlexGridWidget::SetRowSel);
    number("ColSel", &FlexGridWidget::ColSel, &FlexGridWidget::SetColSel);
    number("TopRow", &FlexGridWidget::TopRow, &FlexGridWidget::SetTopRow);
    number("LeftCol", &FlexGridWidget::LeftCol, &FlexGridWidget::SetLeftCol);
    number("SelectionMode", &FlexGridWidget::SelectionMode, &FlexGridWidget::SetSelectionMode);
    number("HighLight", &FlexGridWidget::HighLight, &FlexGridWidget::SetHighLight);
    number("FocusRect", &FlexGridWidget::FocusRect, &FlexGridWidget::SetFocusRect);
    number("FillStyle", &FlexGridWidget::FillStyle, &FlexGridWidget::SetFillStyle);
    number("AllowUserResizing", &FlexGridWidget::AllowUserResizing, &FlexGridWidget::SetAllowUserResizing);
    number("ScrollBars", &FlexGridWidget::ScrollBars, &FlexGridWidget::SetScrollBars);
    // Without a setter: the value comes from the last mouse move or double click over a cell.
    m.Simple("MouseRow", [this] { return rt::Variant(static_cast<int32_t>(Grid()->MouseRow())); });
    m.Simple("MouseCol", [this] { return rt::Variant(static_cast<int32_t>(Grid()->MouseCol())); });
    m.Simple(
        "Text", [this] { return rt::Variant(S(Grid()->Text())); },
        [this](const rt::Variant& v) { Grid()->SetText(Q(v.ToStr())); });
    m.Simple(
        "WordWrap", [this] { return rt::Variant(Grid()->wordWrap()); },
        [this](const rt::Variant& v) {
            Grid()->setWordWrap(v.ToBool());
            Grid()->viewport()->update();
        });
    m.Simple(
        "Redraw", [this] { return rt::Variant(Grid()->Redraw()); },
        [this](const rt::Variant& v) { Grid()->SetRedraw(v.ToBool()); });
    m.Indexed(
        "TextMatrix", 2, [this](const Args& i) { return rt::Variant(S(Grid()->TextMatrix(i[0].ToLng(), i[1].ToLng()))); },
        [this](const Args& i, const rt::Variant& v) { Grid()->SetTextMatrix(i[0].ToLng(), i[1].ToLng(), Q(v.ToStr())); });
    // TextArray(n): the cell n of the rows laid end to end.
    auto cell = [this](const Args& i) {
        const int cols = Grid()->Cols(), n = i[0].ToLng();
        if (cols == 0 || n < 0) RaiseUi(err::InvalidRowValue);
        return std::pair<int, int>(n / cols, n % cols);
    };
    m.Indexed(
        "TextArray", 1,
        [this, cell](const Args& i) {
            const auto [r, c] = cell(i);
            return rt::Variant(S(Grid()->TextMatrix(r, c)));
        },
        [this, cell](const Args& i, const rt::Variant& v) {
            const auto [r, c] = cell(i);
            Grid()->SetTextMatrix(r, c, Q(v.ToStr()));
        });
    // Reading gives whole twips, and 960 for a column left at the default width.
    m.Indexed(
        "ColWidth", 1,
        [this](const Args& i) { return rt::Variant(static_cast<int32_t>(std::lround(Grid()->ColWidth(i[0].ToLng())))); },
        [this](const Args& i, const rt::Variant& v) { Grid()->SetColWidth(i[0].ToLng(), v.ToDbl()); });
    m.Indexed(
        "RowHeight", 1,
        [this](const Args& i) { return rt::Variant(static_cast<int32_t>(std::lround(Grid()->RowHeight(i[0].ToLng())))); },
        [this](const Args& i, const rt::Variant& v) { Grid()->SetRowHeight(i[0].ToLng(), v.ToDbl()); });
    m.Indexed(
        "ColAlignment", 1,
        [this](const Args& i) { return rt::Variant(static_cast<int16_t>(Grid()->ColAlignment(i[0].ToLng()))); },
        [this](const Args& i, const rt::Variant& v) { Grid()->SetColAlignment(i[0].ToLng(), v.ToInt()); });
    m.Indexed("RowIsVisible", 1, [this](const Args& i) { return rt::Variant(Grid()->RowIsVisible(i[0].ToLng())); });
    m.Indexed("ColIsVisible", 1, [this](const Args& i) { return rt::Variant(Grid()->ColIsVisible(i[0].ToLng())); });
    // Setting this property sorts at once; nothing is stored, and reading gives 0.
    m.Simple(
        "Sort", [] { return rt::Variant(int16_t(0)); }, [this](const rt::Variant& v) { Grid()->Sort(v.ToInt()); });
    m.Method("AddItem", [this](const Args& a) {
        Members::Need(a, 1);
        // A missing or empty second argument becomes -1, which appends the row.
        Grid()->AddItem(Q(a[0].ToStr()), a.size() > 1 && !a[1].IsEmpty() ? a[1].ToLng() : -1);
        return rt::Variant();
    });
    m.Method("RemoveItem", [this](const Args& a) {
        Members::Need(a, 1);
        Grid()->RemoveItem(a[0].ToLng());
        return rt::Variant();
    });
    m.Method("Clear", [this](const Args&) {
        Grid()->Clear();
        return rt::Variant();
    });
    m.Method("Refresh", [this](const Args&) {
        // Applies pending changes now instead of waiting for the timer.
        Grid()->Flush();
        Grid()->viewport()->update();
        return rt::Variant();
    });
}

}  // namespace ui::qt
