/*
 * Lists drives, folders and files in Qt widgets and offers them to the forms' code as controls
 * with named members. The folder and file widgets follow one scheme: a setter cleans and checks
 * its value, stores it, calls Refresh to fill the rows again and then reports a change through
 * onEvent, which the control's Connect ties to Raise. While Refresh runs, filling_ holds back the
 * Click that the moving current row would cause. Paths inside the widgets are host paths; the
 * controls map the forms' paths before handing them over.
 */
#include "ui/qt/filelists.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>

#include "layer.h"
#include "rt/error.h"
#include "rt/files.h"

namespace ui::qt {

using detail::Q;
using detail::S;

namespace {

// A path of the system's code: a Windows path goes through the mapping.
QString HostOf(const std::string& path) {
    // An empty path stays empty instead of going through the mapping.
    if (path.empty()) return {};
    return Q(rt::HostPathString(path));
}

// Makes a path absolute against the current folder and takes out "." and ".." parts, so that
// SetPath can compare paths as plain strings: "/tmp/a/../b/" becomes "/tmp/b". Symbolic links are
// not resolved, so two names of one folder count as different.
QString Clean(const QString& path) {
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return p.isEmpty() ? QStringLiteral("/") : p;
}

QStringList Visible(const QDir& dir, QDir::Filters filters) {
    // The names come sorted without regard to case, and the erase below keeps that order. Names
    // with a leading dot are taken out here whether or not the platform counts them as hidden.
    QStringList names = dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith('.'); }),
                names.end());
    return names;
}

}  // namespace

// ---- Drive list ------------------------------------------------------------------------

DriveListWidget::DriveListWidget(QWidget* parent) : QComboBox(parent) {
    addItem(QStringLiteral("/"));
    setCurrentIndex(0);
}

QString DriveListWidget::Drive() const {
    return currentText();
}

// There is one entry to choose, so the argument is ignored and the selection goes to it.
void DriveListWidget::SetDrive(const QString&) {
    setCurrentIndex(0);
}

// ---- Folder list ---------------------------------------------------------------------------

DirListWidget::DirListWidget(QWidget* parent) : QListWidget(parent) {
    // Refresh clears the list and moves the current row with filling_ set, so filling raises no
    // Click. A move made by SetListIndex does raise one.
    QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!filling_ && onEvent) onEvent("Click");
    });
    // Each row carries its full path in UserRole, so the indented text need not be taken apart.
    // The path is copied out before SetPath, because filling the list again deletes the item.
    // Activating the folder that is already open does nothing.
    QObject::connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString target = item->data(Qt::UserRole).toString();
        if (target.isEmpty() || target == path_) return;
        SetPath(target);
    });
    SetPath(QDir::currentPath());
}

// The check comes before the first assignment, so a path that fails leaves the list as it was.
// Refresh runs even for an unchanged path, which reads the folder again; Change is raised just for
// a new path, and after filling, so that its handler finds the new rows.
void DirListWidget::SetPath(const QString& hostPath) {
    const QString p = Clean(hostPath);
    if (!QFileInfo(p).isDir()) rt::Raise(rt::err::PathNotFound);
    const bool changed = p != path_;
    path_ = p;
    Refresh();
    if (changed && onEvent) onEvent("Change");
}

// Rows are the chain of folders from the root down to path_, then the subfolders of path_. For
// "/usr/lib" the chain takes rows 0 to 2, which List knows as -3 to -1, and the first subfolder is
// row 3, index 0.
void DirListWidget::Refresh() {
    filling_ = true;
    clear();
    ancestors_.clear();
    QString walk = path_;
    for (;;) {
        ancestors_.prepend(walk);
        if (walk == QLatin1String("/")) break;
        const QString up = QFileInfo(walk).path();
        // A root other than "/" is its own parent; without this test the loop would not end there.
        if (up == walk) break;
        walk = up;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 0; i < ancestors_.size(); ++i) {
        // The root has no file name, so its whole path is shown.
        const QString name = i == 0 ? ancestors_[i] : QFileInfo(ancestors_[i]).fileName();
        auto* item = new QListWidgetItem(open, QString(i * 2, QChar(' ')) + name, this);
        item->setData(Qt::UserRole, ancestors_[i]);
    }
    subfolders_ = Visible(QDir(path_), QDir::Dirs);
    // Two spaces a level: below a chain of three folders the subfolders start after six.
    const int indent = static_cast<int>(ancestors_.size()) * 2;
    for (const QString& name : subfolders_) {
        auto* item = new QListWidgetItem(closed, QString(indent, QChar(' ')) + name, this);
        item->setData(Qt::UserRole, QDir(path_).filePath(name));
    }
    // Index -1 is the open folder, the last of the chain. The row is set before filling_ is
    // cleared, so it raises no Click.
    setCurrentRow(RowOf(-1));
    filling_ = false;
}

// Negative indexes count back from the open folder: with a chain of three, List(-1) is path_,
// List(-3) the root, and List(-4) raises an error. From 0 on they number the subfolders.
QString DirListWidget::List(int index) const {
    if (index < 0) {
        const int at = static_cast<int>(ancestors_.size()) + index;
        if (at < 0) RaiseUi(err::InvalidPropertyIndex);
        return ancestors_[at];
    }
    if (index >= ListCount()) RaiseUi(err::InvalidPropertyIndex);
    return QDir(path_).filePath(subfolders_[index]);
}

int DirListWidget::ListIndex() const {
    // The first subfolder must come out as 0: with a chain of three, row 4 gives 1 and row 2 gives
    // -1.
    return currentRow() - static_cast<int>(ancestors_.size());
}

void DirListWidget::SetListIndex(int index) {
    if (index < -static_cast<int>(ancestors_.size()) || index >= ListCount()) RaiseUi(err::InvalidPropertyValue);
    setCurrentRow(RowOf(index));
}

// ---- File list -------------------------------------------------------------------------------

FileListWidget::FileListWidget(QWidget* parent) : QListWidget(parent) {
    // Visible has already sorted the names, and the rows keep the order in which they are added.
    setSortingEnabled(false);
    QObject::connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!filling_ && onEvent) onEvent("Click");
    });
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (onEvent) onEvent("DblClick");
    });
    // path_ is set directly, so the constructor does not run SetPath's folder check, which could
    // raise an error.
    path_ = Clean(QDir::currentPath());
    Refresh();
}

// Works as the folder list's SetPath does: check, store, fill, then the event, here PathChange.
void FileListWidget::SetPath(const QString& hostPath) {
    const QString p = Clean(hostPath);
    if (!QFileInfo(p).isDir()) rt::Raise(rt::err::PathNotFound);
    const bool changed = p != path_;
    path_ = p;
    Refresh();
    if (changed && onEvent) onEvent("PathChange");
}

// An empty pattern means "*.*". Setting the same pattern again still reads the folder but raises
// no event.
void FileListWidget::SetPattern(const QString& pattern) {
    const QString p = pattern.isEmpty() ? QStringLiteral("*.*") : pattern;
    const bool changed = p != pattern_;
    pattern_ = p;
    Refresh();
    if (changed && onEvent) onEvent("PatternChange");
}

// The pattern may hold several parts: "*.txt; *.doc" makes two expressions, the space trimmed off.
// A name is listed once if at least one of them matches it as a whole, in upper or lower case. A
// pattern of nothing but semicolons leaves no expression and so an empty list.
void FileListWidget::Refresh() {
    filling_ = true;
    clear();
    std::vector<QRegularExpression> patterns;
    for (QString p : pattern_.split(QChar(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        // "*.*" takes names without extension too, as the original's did.
        if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        patterns.emplace_back(QRegularExpression::wildcardToRegularExpression(p),
                              QRegularExpression::CaseInsensitiveOption);
    }
    for (const QString& name : Visible(QDir(path_), QDir::Files))
        if (std::any_of(patterns.begin(), patterns.end(), [&](const QRegularExpression& r) { return r.match(name).hasMatch(); }))
            addItem(name);
    // After filling, no file is current, and FileName is empty until one is chosen.
    setCurrentRow(-1);
    filling_ = false;
}

QString FileListWidget::FileName() const {
    const QListWidgetItem* item = currentItem();
    return item && currentRow() >= 0 ? item->text() : QString();
}

void FileListWidget::SetFileName(const QString& name) {
    const QFileInfo info(name);
    if (name.contains(QChar('/'))) SetPath(info.path());
    const QString file = info.fileName();
    if (file.contains(QChar('*')) || file.contains(QChar('?'))) return SetPattern(file);
    // MatchFixedString compares the whole text without regard to case. A name that is not listed
    // clears the current item instead of raising an error.
    const auto found = findItems(file, Qt::MatchFixedString);
    setCurrentItem(found.isEmpty() ? nullptr : found.front());
}

// ---- The controls -----------------------------------------------------------------------------

namespace {
// The cast yields null for a missing widget as well as for one of another type; both raise
// NoSuchMember, so callers use the result unchecked.
template <class W>
W* As(QWidget* w) {
    auto* t = dynamic_cast<W*>(w);
    if (!t) rt::Raise(rt::err::NoSuchMember);
    return t;
}
}  // namespace

void DriveListBox::Connect() {
    auto* d = As<DriveListWidget>(W());
    // The signal comes when the index really changes, so choosing the current entry again raises
    // no Change.
    QObject::connect(d, &QComboBox::currentIndexChanged, d, [this] { Raise("Change"); });
}

void DriveListBox::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Drive");
    m.Simple(
        "Drive", [this] { return rt::Variant(S(As<DriveListWidget>(W())->Drive())); },
        [this](const rt::Variant& v) { As<DriveListWidget>(W())->SetDrive(HostOf(v.ToStr())); });
    m.Simple("ListCount", [this] { return rt::Variant(static_cast<int16_t>(As<DriveListWidget>(W())->count())); });
    m.Simple(
        "ListIndex", [this] { return rt::Variant(static_cast<int16_t>(As<DriveListWidget>(W())->currentIndex())); },
        [this](const rt::Variant& v) {
            auto* d = As<DriveListWidget>(W());
            if (v.ToInt() < 0 || v.ToInt() >= d->count()) RaiseUi(err::InvalidPropertyValue);
            d->setCurrentIndex(v.ToInt());
        });
    m.Property("List", [this](const Args& i) {
        auto* d = As<DriveListWidget>(W());
        // Without an index, List reads the current entry. An index out of range gives an empty
        // text here, where setting ListIndex raises an error.
        const int n = i.empty() ? d->currentIndex() : i[0].ToLng();
        return rt::Variant(n >= 0 && n < d->count() ? S(d->itemText(n)) : std::string());
    });
}

void DirListBox::Connect() {
    // The lambda keeps a bare this: the control must live as long as the widget can still raise
    // events.
    As<DirListWidget>(W())->onEvent = [this](std::string_view e) { Raise(e); };
}

void DirListBox::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("Path");
    // A value set here goes through HostOf, while reading returns the widget's host path, so the
    // text read back can differ from the one set.
    m.Simple(
        "Path", [this] { return rt::Variant(S(As<DirListWidget>(W())->Path())); },
        [this](const rt::Variant& v) { As<DirListWidget>(W())->SetPath(HostOf(v.ToStr())); });
    m.Simple("ListCount", [this] { return rt::Variant(static_cast<int16_t>(As<DirListWidget>(W())->ListCount())); });
    m.Simple(
        "ListIndex", [this] { return rt::Variant(static_cast<int16_t>(As<DirListWidget>(W())->ListIndex())); },
        [this](const rt::Variant& v) { As<DirListWidget>(W())->SetListIndex(v.ToInt()); });
    m.Property("List", [this](const Args& i) {
        auto* d = As<DirListWidget>(W());
        return rt::Variant(S(d->List(i.empty() ? d->ListIndex() : i[0].ToLng())));
    });
    m.Method("Refresh", [this](const Args&) {
        As<DirListWidget>(W())->Refresh();
        return rt::Variant();
    });
}

void FileListBox::Connect() {
    As<FileListWidget>(W())->onEvent = [this](std::string_view e) { Raise(e); };
}

void FileListBox::Declare(Members& m) {
    DeclareCommon(m);
    SetDefaultMember("FileName");
    m.Simple(
        "Path", [this] { return rt::Variant(S(As<FileListWidget>(W())->Path())); },
        [this](const rt::Variant& v) { As<FileListWidget>(W())->SetPath(HostOf(v.ToStr())); });
    m.Simple(
        "Pattern", [this] { return rt::Variant(S(As<FileListWidget>(W())->Pattern())); },
        [this](const rt::Variant& v) { As<FileListWidget>(W())->SetPattern(Q(v.ToStr())); });
    m.Simple(
        "FileName", [this] { return rt::Variant(S(As<FileListWidget>(W())->FileName())); },
        [this](const rt::Variant& v) {
            const std::string s = v.ToStr();
            // Just a text with a slash or backslash is taken as a path to map; a bare name or a
            // pattern such as "*.txt" goes on unchanged.
            As<FileListWidget>(W())->SetFileName(s.find_first_of("\\/") == std::string::npos ? Q(s) : HostOf(s));
        });
    m.Simple("ListCount", [this] { return rt::Variant(static_cast<int16_t>(As<FileListWidget>(W())->count())); });
    m.Simple(
        "ListIndex", [this] { return rt::Variant(static_cast<int16_t>(As<FileListWidget>(W())->currentRow())); },
        [this](const rt::Variant& v) {
            auto* f = As<FileListWidget>(W());
            // -1 is allowed and leaves no row current.
            if (v.ToInt() < -1 || v.ToInt() >= f->count()) RaiseUi(err::InvalidPropertyValue);
            f->setCurrentRow(v.ToInt());
        });
    m.Property("List", [this](const Args& i) {
        auto* f = As<FileListWidget>(W());
        const int n = i.empty() ? f->currentRow() : i[0].ToLng();
        return rt::Variant(n >= 0 && n < f->count() ? S(f->item(n)->text()) : std::string());
    });
    // Shared by both halves of Selected. Unlike List it raises an error for an index out of range,
    // since it has to return an item that exists.
    auto item = [this](const Args& i) {
        auto* f = As<FileListWidget>(W());
        const int n = i[0].ToLng();
        if (n < 0 || n >= f->count()) RaiseUi(err::InvalidPropertyIndex);
        return f->item(n);
    };
    // item is captured by copy, because these lambdas are called after Declare has returned.
    m.Indexed(
        "Selected", 1, [item](const Args& i) { return rt::Variant(item(i)->isSelected()); },
        [item](const Args& i, const rt::Variant& v) { item(i)->setSelected(v.ToBool()); });
    m.Method("Refresh", [this](const Args&) {
        As<FileListWidget>(W())->Refresh();
        return rt::Variant();
    });
}

}  // namespace ui::qt
