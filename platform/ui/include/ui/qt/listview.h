#pragma once
// The list view in report view (the backup preview): columns with a key,
// a title, a width in twips and an alignment (0 left, 1 right, 2 centre;
// the first column is always left-aligned), rows with a key, a text and
// sub-items, selection of one or several rows, sorting by a column when the
// sorting switch is on (by the columns' texts), and ColumnClick when the
// user clicks a column title. Columns and rows are numbered from 1.

#include <QTreeWidget>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ui/qt/control.h"

namespace ui::qt {

class ListViewWidget : public QTreeWidget {
  public:
    explicit ListViewWidget(QWidget* parent = nullptr);
    ~ListViewWidget() override;

    // ---- columns ----
    int ColumnCount() const;
    // Adds a column at the end; a width of -1 keeps the default width, widened
    // to show the column's title and texts whole until a width is set, and an
    // alignment of -1 the default alignment. Answers its number.
    int AddColumn(const QString& key, const QString& title, double widthTwips = -1, int alignment = -1);
    QString ColumnKey(int column) const;
    QString ColumnText(int column) const;
    void SetColumnText(int column, const QString& title);
    double ColumnWidth(int column) const;
    void SetColumnWidth(int column, double twips);
    int ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, int alignment);

    // ---- rows ----
    int Count() const;
    // Adds a row at the end (or at its place while sorting is on), not
    // selected; answers its number.
    int AddItem(const QString& key, const QString& text);
    QString ItemText(int row) const;
    void SetItemText(int row, const QString& text);
    QString ItemKey(int row) const;
    // Sub-item k of a row (k from 1: the second column).
    QString SubItem(int row, int k) const;
    void SetSubItem(int row, int k, const QString& text);
    // The number of the row an item of this list is shown at (0 when it is
    // not one of its rows), found without walking the rows.
    int RowOf(const QTreeWidgetItem* item) const;
    bool Selected(int row) const;
    void SetSelected(int row, bool on);
    void EnsureVisible(int row);
    void Clear();

    // ---- settings ----
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);
    int SortKey() const { return sortKey_; }
    void SetSortKey(int column0);
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    bool MultiSelect() const;
    void SetMultiSelect(bool on);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool on);
    bool FullRowSelect() const { return fullRow_; }
    void SetFullRowSelect(bool on);
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool on);
    int LabelEdit() const { return labelEdit_; }
    void SetLabelEdit(int mode) { labelEdit_ = mode; }
    int View() const { return 3; }

    // The events: "ColumnClick" with the column's number, "ItemClick" with the
    // row's, "Click", "DblClick".
    std::function<void(std::string_view event, int number)> onEvent;

  private:
    void CheckColumn(int column) const;
    void CheckRow(int row) const;
    void Resort();
    void Fit(int column, QTreeWidgetItem* item);
    void FitRow(QTreeWidgetItem* item);
    QTreeWidgetItem* Item(int row) const;
    // Counts the keys of rows first..last in (+1) or out (-1).
    void IndexKeys(int first, int last, int change);
    bool sorted_ = false;
    int sortKey_ = 0, sortOrder_ = 0;
    bool hideSelection_ = true, fullRow_ = false, gridLines_ = false;
    int labelEdit_ = 0;
    // The rows' keys, folded as AddItem compares them, with how many rows
    // hold each: AddItem refuses a key that is taken without a walk of the rows.
    std::unordered_map<std::u32string, int> keys_;
};

// The control of a list view: the members above by name (View, Sorted,
// SortKey, SortOrder, MultiSelect, HideSelection, FullRowSelect, GridLines,
// LabelEdit; AddColumn, ColumnCount, ColumnKey(i), ColumnText(i),
// ColumnWidth(i), ColumnAlignment(i); AddItem, ItemCount, ItemText(i),
// ItemKey(i), SubItem(i, k), Selected(i), EnsureVisible, Clear).
class ListView : public FieldControl {
  public:
    using FieldControl::FieldControl;
    std::string TypeName() const override { return "ListView"; }
    ListViewWidget* List() const;

  protected:
    void Declare(Members& m) override;
    void Connect() override;
};

template <>
struct WrapperOf<ListViewWidget> {
    using type = ListView;
};

}  // namespace ui::qt
