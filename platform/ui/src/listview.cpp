/*
 * Shows a flat list of rows and columns on a Qt tree widget and offers it to callers as a control
 * with named members. A call enters through the closures made in Declare, which find the widget
 * with List and pass it rows and columns counted from 1; the widget checks them and turns them
 * into Qt's positions from 0. The header item holds each column's settings, and keys_ mirrors the
 * keys of the rows through the model's signals. A text that changes is first fitted to its column
 * and then sorted, because sorting can move the row. User actions go the other way, through
 * onEvent to the control's Raise.
 */
#include "ui/qt/listview.h"

#include <QHeaderView>

#include <cmath>
#include <string>

#include "layer.h"
#include "rt/error.h"

namespace ui::qt {

using detail::Q;
using detail::S;

namespace {
// Serves both the header item, where each column has a key, and column 0 of a row. The roles
// between this one and kFitsRole are taken as well: UserRole + 2 holds a column's alignment and
// UserRole + 3 its width in twips.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kFitsRole = Qt::UserRole + 4;  // on the header: the width follows the texts
constexpr double kDefaultWidth = 1440;  // twips

// A key in the form in which two keys are equal exactly when QString's
// comparison without regard to case finds them equal: each UTF-16 unit
// folded as that comparison folds it (a low surrogate after a high one
// stands for the folded character of the pair), so the rows' keys can be
// held in a hash instead of being compared one by one.
std::u32string FoldedKey(const QString& key) {
    std::u32string folded;
    folded.reserve(static_cast<size_t>(key.size()));
    char16_t last = 0;
    for (const QChar ch : key) {
        const char16_t u = ch.unicode();
        char32_t c = u;
        if (QChar::isLowSurrogate(u) && QChar::isHighSurrogate(last)) c = QChar::surrogateToUcs4(last, u);
        last = u;
        // A surrogate pair still gives two entries, the high unit and then the whole folded
        // character, so the result is as long as the key.
        folded.push_back(QChar::toCaseFolded(c));
    }
    return folded;
}

// 0 and values outside the known ones give left alignment; the range is checked by
// SetColumnAlignment, not here.
Qt::Alignment AlignmentOf(int a) {
    switch (a) {
        case 1:
            return Qt::AlignRight | Qt::AlignVCenter;
        case 2:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}  // namespace

ListViewWidget::ListViewWidget(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(0);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    // Without this the style's minimum would keep SetColumnWidth from making a column very narrow
    // or zero wide.
    header()->setMinimumSectionSize(0);
    QObject::connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onEvent) onEvent("ColumnClick", section + 1);
    });
    // ItemClick carries the row, counted from 1, and comes before Click, whose 0 means that the
    // event has no argument.
    QObject::connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (onEvent) {
            onEvent("ItemClick", indexOfTopLevelItem(item) + 1);
            onEvent("Click", 0);
        }
    });
    QObject::connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*) {
        if (onEvent) onEvent("DblClick", 0);
    });
    // The keys of the rows follow the rows however they come and go.
    QAbstractItemModel* rows = model();
    // The two signals are chosen for their moment: rowsInserted comes when the new rows are in
    // place, rowsAboutToBeRemoved while the old ones still are, so IndexKeys can read the keys
    // from the items in both cases.
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, this,
                     [this](const QModelIndex& parent, int first, int last) {
                         if (!parent.isValid()) IndexKeys(first, last, +1);
                     });
    QObject::connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                     [this](const QModelIndex& parent, int first, int last) {
                         if (!parent.isValid()) IndexKeys(first, last, -1);
                     });
    // A reset, such as the one clear() makes, announces no single rows, so the counts start again
    // from what the model now holds. With no rows left the range is 0 to -1 and the loop does
    // nothing.
    QObject::connect(rows, &QAbstractItemModel::modelReset, this, [this] {
        keys_.clear();
        IndexKeys(0, topLevelItemCount() - 1, +1);
    });
}

ListViewWidget::~ListViewWidget() {
    // The model goes after this part of the list; its last signals find no one.
    QObject::disconnect(model(), nullptr, this, nullptr);
}

// Adds change to the count of each key in the rows first to last, both included and counted from
// 0. Rows without a key are not counted, so any number of them can exist.
void ListViewWidget::IndexKeys(int first, int last, int change) {
    for (int i = first; i <= last; ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        const QString key = item ? item->data(0, kKeyRole).toString() : QString();
        if (key.isEmpty()) continue;
        // try_emplace leaves an existing count alone and starts a new key at 0, so the line below
        // works for both.
        const auto at = keys_.try_emplace(FoldedKey(key), 0).first;
        at->second += change;
        // AddItem asks only whether a key is present, so a count that reaches 0 must leave the map
        // or the key could not be used again.
        if (at->second <= 0) keys_.erase(at);
    }
}

// Gives the row counted from 1, or 0 for a null item, one that is not in this list or one that is
// not at the top level.
int ListViewWidget::RowOf(const QTreeWidgetItem* item) const {
    // The model finds an item from the row it was last seen at (or from the
    // end, where new rows go), not by a walk from the first row.
    const QModelIndex index = item ? indexFromItem(item) : QModelIndex();
    return index.isValid() && !index.parent().isValid() ? index.row() + 1 : 0;
}

void ListViewWidget::CheckColumn(int column) const {
    if (column < 1 || column > ColumnCount()) RaiseUi(err::InvalidPropertyIndex);
}

void ListViewWidget::CheckRow(int row) const {
    if (row < 1 || row > Count()) RaiseUi(err::InvalidPropertyIndex);
}

QTreeWidgetItem* ListViewWidget::Item(int row) const {
    CheckRow(row);
    return topLevelItem(row - 1);
}

int ListViewWidget::ColumnCount() const {
    return columnCount();
}

// Appends a column and returns its number, counted from 1. A negative width means the default
// width, with the column left free to grow; a negative alignment means that none was given.
int ListViewWidget::AddColumn(const QString& key, const QString& title, double widthTwips, int alignment) {
    const int n = columnCount();
    setColumnCount(n + 1);
    QTreeWidgetItem* h = headerItem();
    h->setText(n, title);
    h->setData(n, kKeyRole, key);
    // The first column is always left-aligned, as the original's.
    const int a = n == 0 ? 0 : alignment;
    // When no alignment is stored, ColumnAlignment and AddItem read the missing value as 0, which
    // is left.
    if (a >= 0) {
        h->setTextAlignment(n, AlignmentOf(a));
        h->setData(n, Qt::UserRole + 2, a);
    }
    header()->resizeSection(n, TwipsToPixels(widthTwips < 0 ? kDefaultWidth : widthTwips));
    h->setData(n, Qt::UserRole + 3, widthTwips < 0 ? kDefaultWidth : widthTwips);
    // Must be stored before the call to Fit, which returns at once when the flag is not set. The
    // resize above also has to come first, since Fit only widens from the current size.
    h->setData(n, kFitsRole, widthTwips < 0);
    Fit(n, nullptr);
    return n + 1;
}

// Takes a column counted from 0; a null item measures the title instead of a cell. With a section
// 96 pixels wide, a text that needs 130 widens it to 130 and one that needs 80 changes nothing.
// The column does not shrink again when a long text is replaced by a short one.
void ListViewWidget::Fit(int column, QTreeWidgetItem* item) {
    // A column whose width nobody set grows to show its title and its texts
    // whole (never narrower than the default width).
    if (!headerItem()->data(column, kFitsRole).toBool()) return;
    // An empty cell without a picture needs only its margins, far less than
    // the default width: measuring it would only cost time on every row.
    if (item && item->text(column).isEmpty() && item->icon(column).isNull()) return;
    const int need = item ? sizeHintForIndex(indexFromItem(item, column)).width()
                          : header()->sectionSizeHint(column);
    if (need <= header()->sectionSize(column)) return;
    header()->resizeSection(column, need);
    // Keeps the stored twips in step with the new size. The fit flag stays set, so a longer text
    // can widen the column again.
    headerItem()->setData(column, Qt::UserRole + 3, PixelsToTwips(need));
}

void ListViewWidget::FitRow(QTreeWidgetItem* item) {
    for (int c = 0; c < columnCount(); ++c) Fit(c, item);
}

QString ListViewWidget::ColumnKey(int column) const {
    CheckColumn(column);
    return headerItem()->data(column - 1, kKeyRole).toString();
}

QString ListViewWidget::ColumnText(int column) const {
    CheckColumn(column);
    return headerItem()->text(column - 1);
}

void ListViewWidget::SetColumnText(int column, const QString& title) {
    CheckColumn(column);
    headerItem()->setText(column - 1, title);
    Fit(column - 1, nullptr);
}

// Prefers the stored twips while they still match the size on screen, so that a width reads back
// as it was set. If a pixel is 15 twips, 1000 twips fall between two pixels, yet 1000 is returned
// and not a multiple of 15. Once the user has dragged the section the two no longer match, and the
// pixels are converted.
double ListViewWidget::ColumnWidth(int column) const {
    CheckColumn(column);
    const QVariant stored = headerItem()->data(column - 1, Qt::UserRole + 3);
    const int px = header()->sectionSize(column - 1);
    if (stored.isValid() && TwipsToPixels(stored.toDouble()) == px) return stored.toDouble();
    return PixelsToTwips(px);
}

void ListViewWidget::SetColumnWidth(int column, double twips) {
    CheckColumn(column);
    // NaN is not less than 0, so it needs the second test; a width of 0 is allowed.
    if (twips < 0 || !std::isfinite(twips)) RaiseUi(err::InvalidPropertyValue);
    header()->resizeSection(column - 1, TwipsToPixels(twips));
    headerItem()->setData(column - 1, Qt::UserRole + 3, twips);
    // A width set by the caller ends the growing: from here on Fit leaves this column alone.
    headerItem()->setData(column - 1, kFitsRole, false);
}

int ListViewWidget::ColumnAlignment(int column) const {
    CheckColumn(column);
    return headerItem()->data(column - 1, Qt::UserRole + 2).toInt();
}

// Aligns the rows that exist and stores the value for those AddItem makes later. The range is
// checked before column 1 is forced to the left, so for that column 2 is accepted and stored as 0,
// while 5 raises an error.
void ListViewWidget::SetColumnAlignment(int column, int alignment) {
    CheckColumn(column);
    if (alignment < 0 || alignment > 2) RaiseUi(err::InvalidPropertyValue);
    const int a = column == 1 ? 0 : alignment;
    headerItem()->setTextAlignment(column - 1, AlignmentOf(a));
    headerItem()->setData(column - 1, Qt::UserRole + 2, a);
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setTextAlignment(column - 1, AlignmentOf(a));
}

int ListViewWidget::Count() const {
    return topLevelItemCount();
}

int ListViewWidget::AddItem(const QString& key, const QString& text) {
    // Keys that differ only in case count as the same, so "Ab" is refused when "aB" is in the
    // list; an empty key is never refused. The test comes before the item is created, so nothing
    // is left over when it raises.
    if (!key.isEmpty() && keys_.count(FoldedKey(key)) > 0) rt::Raise(35602, "La clave no es única en la colección");
    auto* item = new QTreeWidgetItem();
    item->setText(0, text);
    // The key has to be on the item before it joins the list: rowsInserted fires inside
    // addTopLevelItem and IndexKeys reads the key there. Set later, it would not be counted and a
    // duplicate could get in.
    item->setData(0, kKeyRole, key);
    for (int c = 1; c < columnCount(); ++c)
        item->setTextAlignment(c, AlignmentOf(headerItem()->data(c, Qt::UserRole + 2).toInt()));
    // From here the tree owns the item.
    addTopLevelItem(item);
    item->setSelected(false);
    FitRow(item);
    if (sorted_) Resort();
    // The row is looked up after sorting because the item may have moved: "Alfa" added to a sorted
    // list of "Beta" and "Gama" goes in as row 3 and is returned as row 1.
    return RowOf(item);
}

QString ListViewWidget::ItemText(int row) const {
    return Item(row)->text(0);
}

void ListViewWidget::SetItemText(int row, const QString& text) {
    Item(row)->setText(0, text);
    // Has to come before Resort, after which the same row number may belong to another item.
    Fit(0, Item(row));
    if (sorted_) Resort();
}

QString ListViewWidget::ItemKey(int row) const {
    return Item(row)->data(0, kKeyRole).toString();
}

// k is both the number of the subitem and Qt's column: 0 is the item's own text and is refused
// here, so a list of three columns takes 1 and 2.
QString ListViewWidget::SubItem(int row, int k) const {
    if (k < 1 || k >= columnCount()) RaiseUi(err::InvalidPropertyIndex);
    return Item(row)->text(k);
}

void ListViewWidget::SetSubItem(int row, int k, const QString& text) {
    if (k < 1 || k >= columnCount()) RaiseUi(err::InvalidPropertyIndex);
    Item(row)->setText(k, text);
    Fit(k, Item(row));
    // The text of another column cannot change the order, so the sort is spared. sortKey_ counts
    // from 0 and so compares directly with k.
    if (sorted_ && k == sortKey_) Resort();
}

bool ListViewWidget::Selected(int row) const {
    return Item(row)->isSelected();
}

void ListViewWidget::SetSelected(int row, bool on) {
    QTreeWidgetItem* item = Item(row);
    // Selecting through the item adds to the selection even in single mode, so the previous row
    // has to be cleared first.
    if (on && !MultiSelect()) clearSelection();
    item->setSelected(on);
    // NoUpdate moves the current item, where the keyboard goes on from, without touching the
    // selection just made.
    if (on) setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

void ListViewWidget::EnsureVisible(int row) {
    scrollToItem(Item(row));
}

void ListViewWidget::Clear() {
    clear();
}

// SetSortKey accepts any number from 0 up, so the key may name a column that does not exist yet;
// then the rows stay as they are until a later call finds the column.
void ListViewWidget::Resort() {
    if (sortKey_ >= 0 && sortKey_ < std::max(1, columnCount()))
        sortItems(sortKey_, sortOrder_ == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Turning sorting off keeps the rows in their present order; the order of insertion is not
// restored.
void ListViewWidget::SetSorted(bool on) {
    sorted_ = on;
    if (on) Resort();
}

void ListViewWidget::SetSortKey(int column0) {
    if (column0 < 0) RaiseUi(err::InvalidPropertyValue);
    sortKey_ = column0;
    if (sorted_) Resort();
}

void ListViewWidget::SetSortOrder(int order) {
    if (order < 0 || order > 1) RaiseUi(err::InvalidPropertyValue);
    sortOrder_ = order;
    if (sorted_) Resort();
}

bool ListViewWidget::MultiSelect() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ListViewWidget::SetMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Works through the palette's Inactive colours alone. To hide the selection they become those of
// plain cells, Base and Text; to show it they are copied from the Active group. The selection
// itself does not change, so Selected answers the same either way.
void ListViewWidget::SetHideSelection(bool on) {
    hideSelection_ = on;
    // The selection stays drawn in its colours when the list loses the focus.
    QPalette p = palette();
    if (!on) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    }
    setPalette(p);
}

void ListViewWidget::SetFullRowSelect(bool on) {
    fullRow_ = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setAllColumnsShowFocus(on);
}

// A tree view draws no grid of its own, so each cell gets a right and a bottom border. The space
// below the last row therefore has no lines. The call replaces the whole style sheet of the
// widget.
void ListViewWidget::SetGridLines(bool on) {
    gridLines_ = on;
    setStyleSheet(on ? QStringLiteral("QTreeView::item { border-right: 1px solid palette(mid); "
                                      "border-bottom: 1px solid palette(mid); }")
                     : QString());
}

// ---- The control ------------------------------------------------------------------------

ListViewWidget* ListView::List() const {
    // The cast gives null both when there is no widget and when it is of another type, so both
    // cases raise the error below.
    auto* l = dynamic_cast<ListViewWidget*>(W());
    if (!l) rt::Raise(rt::err::NoSuchMember);
    return l;
}

// Turns the widget's events into the control's. A click on the header of the second column arrives
// as ColumnClick with 2 and is raised with that one argument; a 0 is raised with none.
void ListView::Connect() {
    List()->onEvent = [this](std::string_view event, int number) {
        EventArgs a;
        if (number > 0) a.values = {rt::Variant(static_cast<int32_t>(number))};
        Raise(event, a);
    };
}

// Nothing here needs the widget yet: each closure calls List() when it runs. The closures that m
// keeps hold this and the member pointers by value; the reference to m is used only by the helpers
// while this method runs.
void ListView::Declare(Members& m) {
    DeclareCommon(m);
    auto flag = [this, &m](const char* name, bool (ListViewWidget::*get)() const, void (ListViewWidget::*set)(bool)) {
        m.Simple(
            name, [this, get] { return rt::Variant((List()->*get)()); },
            [this, set](const rt::Variant& v) { (List()->*set)(v.ToBool()); });
    };
    flag("Sorted", &ListViewWidget::Sorted, &ListViewWidget::SetSorted);
    flag("MultiSelect", &ListViewWidget::MultiSelect, &ListViewWidget::SetMultiSelect);
    flag("HideSelection", &ListViewWidget::HideSelection, &ListViewWidget::SetHideSelection);
    flag("FullRowSelect", &ListViewWidget::FullRowSelect, &ListViewWidget::SetFullRowSelect);
    flag("GridLines", &ListViewWidget::GridLines, &ListViewWidget::SetGridLines);
    // The number is passed on unchecked; SetSortKey and SetSortOrder raise the error for values
    // out of their range.
    auto number = [this, &m](const char* name, int (ListViewWidget::*get)() const, void (ListViewWidget::*set)(int)) {
        m.Simple(
            name, [this, get] { return rt::Variant(static_cast<int16_t>((List()->*get)())); },
            [this, set](const rt::Variant& v) { (List()->*set)(v.ToInt()); });
    };
    number("SortKey", &ListViewWidget::SortKey, &ListViewWidget::SetSortKey);
    number("SortOrder", &ListViewWidget::SortOrder, &ListViewWidget::SetSortOrder);
    number("LabelEdit", &ListViewWidget::LabelEdit, &ListViewWidget::SetLabelEdit);
    m.Simple(
        "View", [] { return rt::Variant(int16_t(3)); },
        [](const rt::Variant& v) {
            if (v.ToInt() != 3) RaiseUi(err::InvalidPropertyValue);  // report view only
        });
    // With no setter given, Members::Let refuses an assignment to this name as read-only.
    m.Simple("ColumnCount", [this] { return rt::Variant(static_cast<int32_t>(List()->ColumnCount())); });
    m.Simple("ItemCount", [this] { return rt::Variant(static_cast<int32_t>(List()->Count())); });
    m.Method("AddColumn", [this](const Args& a) {
        Members::Need(a, 2);
        // A width that is left out or Empty becomes -1, which AddColumn takes as the default width
        // with growing; the alignment below uses -1 for "not given". Two arguments alone thus make
        // a column that fits its texts.
        const double w = a.size() > 2 && !a[2].IsEmpty() ? a[2].ToDbl() : -1;
        const int al = a.size() > 3 && !a[3].IsEmpty() ? a[3].ToInt() : -1;
        return rt::Variant(static_cast<int32_t>(List()->AddColumn(Q(a[0].ToStr()), Q(a[1].ToStr()), w, al)));
    });
    m.Method("AddItem", [this](const Args& a) {
        Members::Need(a, 2);
        return rt::Variant(static_cast<int32_t>(List()->AddItem(Q(a[0].ToStr()), Q(a[1].ToStr()))));
    });
    m.Indexed("ColumnKey", 1, [this](const Args& i) { return rt::Variant(S(List()->ColumnKey(i[0].ToLng()))); });
    m.Indexed(
        "ColumnText", 1, [this](const Args& i) { return rt::Variant(S(List()->ColumnText(i[0].ToLng()))); },
        [this](const Args& i, const rt::Variant& v) { List()->SetColumnText(i[0].ToLng(), Q(v.ToStr())); });
    m.Indexed(
        "ColumnWidth", 1,
        [this](const Args& i) { return rt::Variant(static_cast<float>(List()->ColumnWidth(i[0].ToLng()))); },
        [this](const Args& i, const rt::Variant& v) { List()->SetColumnWidth(i[0].ToLng(), v.ToDbl()); });
    m.Indexed(
        "ColumnAlignment", 1,
        [this](const Args& i) { return rt::Variant(static_cast<int16_t>(List()->ColumnAlignment(i[0].ToLng()))); },
        [this](const Args& i, const rt::Variant& v) { List()->SetColumnAlignment(i[0].ToLng(), v.ToInt()); });
    m.Indexed(
        "ItemText", 1, [this](const Args& i) { return rt::Variant(S(List()->ItemText(i[0].ToLng()))); },
        [this](const Args& i, const rt::Variant& v) { List()->SetItemText(i[0].ToLng(), Q(v.ToStr())); });
    m.Indexed("ItemKey", 1, [this](const Args& i) { return rt::Variant(S(List()->ItemKey(i[0].ToLng()))); });
    // The first index is the row and the second the subitem, and both must be given.
    m.Indexed(
        "SubItem", 2, [this](const Args& i) { return rt::Variant(S(List()->SubItem(i[0].ToLng(), i[1].ToLng()))); },
        [this](const Args& i, const rt::Variant& v) { List()->SetSubItem(i[0].ToLng(), i[1].ToLng(), Q(v.ToStr())); });
    m.Indexed(
        "Selected", 1, [this](const Args& i) { return rt::Variant(List()->Selected(i[0].ToLng())); },
        [this](const Args& i, const rt::Variant& v) { List()->SetSelected(i[0].ToLng(), v.ToBool()); });
    m.Method("EnsureVisible", [this](const Args& a) {
        Members::Need(a, 1);
        List()->EnsureVisible(a[0].ToLng());
        return rt::Variant();
    });
    m.Method("Clear", [this](const Args&) {
        List()->Clear();
        return rt::Variant();
    });
}

}  // namespace ui::qt
