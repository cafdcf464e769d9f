/*
 * Sorts Qt widgets into the controls of the layer by their runtime class. KindOf tells whether a
 * widget is a control and whether its children count too, and MakeControl builds the matching
 * Control object. For a new element of a control array, CloneWidget copies the Qt side of a model
 * element and CopyControlState then carries over values through the Control interface, so it needs
 * a Control for both widgets. The class tests are spread over KindOf, MakeControl and CloneWidget,
 * and a new widget class has to be entered consistently in them.
 */
#include "kinds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "rt/error.h"
#include "rt/text.h"
#include "layer.h"
#include "ui/qt/controls.h"
#include "ui/qt/commondialog.h"
#include "ui/qt/filelists.h"
#include "ui/qt/flexgrid.h"
#include "ui/qt/listview.h"
#include "ui/qt/usercontrol.h"

namespace ui::qt {

namespace {

// Matches classes derived from T as well, and gives false for null. Chains of these tests
// therefore have to ask for a derived class before its base.
template <class T>
bool Is(QObject* o) {
    return dynamic_cast<T*>(o) != nullptr;
}

// Compares the exact meta-object because QLabel and QPlainTextEdit, among others, derive from
// QFrame and would pass a cast. The widget must not be null.
bool IsPlainFrame(QWidget* w) {
    return w->metaObject() == &QFrame::staticMetaObject;
}

}  // namespace

bool SplitArrayName(const std::string& objectName, std::string& name, int32_t& index) {
    const auto us = objectName.rfind('_');
    // Refuses "opt", "_1" and "opt_". At most five digits are accepted, so the index cannot exceed
    // 99999 and std::stoi cannot overflow.
    if (us == std::string::npos || us == 0 || us + 1 >= objectName.size() || objectName.size() - us - 1 > 5) return false;
    for (size_t i = us + 1; i < objectName.size(); ++i)
        if (objectName[i] < '0' || objectName[i] > '9') return false;
    // The last underscore splits the name: "a_b_12" gives "a_b" and 12. Both parts are read before
    // `name` is written, and a refused name leaves the two outputs untouched.
    const std::string base = objectName.substr(0, us);
    index = std::stoi(objectName.substr(us + 1));
    name = base;
    return true;
}

std::string HandlerKey(std::string_view control, std::string_view event) {
    return rt::FoldKey(control) + "." + rt::FoldKey(event);
}

namespace detail {
void DeclarePlacement(Members& m, std::function<void(double, double, double, double)> move,
                      std::function<double(int)> current) {
    static constexpr const char* kSides[] = {"Left", "Top", "Width", "Height"};
    // Each setter holds its own copies of `move` and `current`, so this loop has to run before the
    // Move method below takes the originals over.
    for (int side = 0; side < 4; ++side)
        m.Simple(
            kSides[side], [current, side] { return rt::Variant(static_cast<float>(current(side))); },
            [move, current, side](const rt::Variant& v) {
                const double value = v.ToDbl();
                double s[4];
                // Setting Width to 300 on a control at 10, 20 with height 50 calls move(10, 20,
                // 300, 50).
                for (int i = 0; i < 4; ++i) s[i] = i == side ? value : current(i);
                move(s[0], s[1], s[2], s[3]);
            });
    m.Method("Move", [move = std::move(move), current = std::move(current)](const Args& a) {
        Members::Need(a, 1);
        double v[4];
        // An argument that is Empty counts as left out, like one past the end of the list, and
        // that side keeps its current value.
        for (int i = 0; i < 4; ++i)
            v[i] = static_cast<size_t>(i) < a.size() && !a[static_cast<size_t>(i)].IsEmpty() ? a[static_cast<size_t>(i)].ToDbl()
                                                                                             : current(i);
        move(v[0], v[1], v[2], v[3]);
        return rt::Variant();
    });
}
}  // namespace detail

// Needs a non-null widget, since the last test reads its meta-object. The composite widgets come
// first and are not containers, so their inner widgets don't become controls of the form.
Kind KindOf(QWidget* w) {
    if (Is<UserControl>(w) || Is<FlexGridWidget>(w) || Is<ListViewWidget>(w) || Is<DriveListWidget>(w) ||
        Is<DirListWidget>(w) || Is<FileListWidget>(w) || Is<CommonDialogWidget>(w))
        return {true, false};
    if (Is<PictureBoxWidget>(w)) return {true, true};
    if (Is<QLineEdit>(w) || Is<QPlainTextEdit>(w) || Is<QLabel>(w) || Is<QCheckBox>(w) || Is<QRadioButton>(w) ||
        Is<QPushButton>(w) || Is<QComboBox>(w) || Is<QListWidget>(w) || Is<QStatusBar>(w))
        return {true, false};
    if (Is<QGroupBox>(w) || IsPlainFrame(w)) return {true, true};
    // Plain containers of the layout (the central widget of a main window).
    return {false, true};
}

std::shared_ptr<Control> MakeControl(Host& host, QObject* o, std::string name, int32_t index, bool designTime) {
    // The null pointer passed as `tag` only carries the type and is never dereferenced. `name` is
    // moved out here, so `make` may run once per call, which the immediate returns below ensure.
    auto make = [&](auto* tag) -> std::shared_ptr<Control> {
        using T = std::remove_pointer_t<decltype(tag)>;
        return std::make_shared<T>(host, o, std::move(name), index, designTime);
    };
    if (Is<UserControl>(o)) return make(static_cast<UserControlHost*>(nullptr));
    if (Is<QAction>(o) || Is<QMenu>(o)) return make(static_cast<Menu*>(nullptr));
    if (Is<FlexGridWidget>(o)) return make(static_cast<FlexGrid*>(nullptr));
    if (Is<ListViewWidget>(o)) return make(static_cast<ListView*>(nullptr));
    if (Is<DriveListWidget>(o)) return make(static_cast<DriveListBox*>(nullptr));
    if (Is<DirListWidget>(o)) return make(static_cast<DirListBox*>(nullptr));
    if (Is<FileListWidget>(o)) return make(static_cast<FileListBox*>(nullptr));
    if (Is<CommonDialogWidget>(o)) return make(static_cast<CommonDialog*>(nullptr));
    if (Is<PictureBoxWidget>(o)) return make(static_cast<PictureBox*>(nullptr));
    if (Is<QLineEdit>(o) || Is<QPlainTextEdit>(o)) return make(static_cast<TextBox*>(nullptr));
    if (Is<QLabel>(o)) return make(static_cast<Label*>(nullptr));
    if (Is<QCheckBox>(o)) return make(static_cast<CheckBox*>(nullptr));
    if (Is<QRadioButton>(o)) return make(static_cast<OptionButton*>(nullptr));
    if (Is<QPushButton>(o)) return make(static_cast<CommandButton*>(nullptr));
    if (Is<QComboBox>(o)) return make(static_cast<ComboBox*>(nullptr));
    if (Is<QListWidget>(o)) return make(static_cast<ListBox*>(nullptr));
    if (Is<QStatusBar>(o)) return make(static_cast<StatusBar*>(nullptr));
    if (Is<QGroupBox>(o)) return make(static_cast<Frame*>(nullptr));
    // The object may be something other than a widget, so it is cast before the frame test. A
    // plain QFrame and a QGroupBox both become a Frame.
    if (auto* w = qobject_cast<QWidget*>(o); w && IsPlainFrame(w)) return make(static_cast<Frame*>(nullptr));
    return nullptr;
}

// The copy gets the model's parent, which then owns it; without a parent the caller does. It stays
// hidden until shown and has no object name, as neither property is copied.
QObject* CloneWidget(QObject* model) {
    auto* m = qobject_cast<QWidget*>(model);
    if (!m) return nullptr;
    QWidget* parent = m->parentWidget();
    QWidget* copy = nullptr;
    if (Is<PictureBoxWidget>(m))
        copy = new PictureBoxWidget(parent);
    else if (Is<QLineEdit>(m))
        copy = new QLineEdit(parent);
    else if (Is<QPlainTextEdit>(m))
        copy = new QPlainTextEdit(parent);
    else if (Is<QLabel>(m))
        copy = new QLabel(parent);
    else if (Is<QCheckBox>(m))
        copy = new QCheckBox(parent);
    else if (Is<QRadioButton>(m))
        copy = new QRadioButton(parent);
    else if (Is<QPushButton>(m))
        copy = new QPushButton(parent);
    else if (Is<QComboBox>(m))
        copy = new QComboBox(parent);
    else if (Is<QListWidget>(m))
        copy = new QListWidget(parent);
    else if (Is<QGroupBox>(m))
        copy = new QGroupBox(parent);
    else if (IsPlainFrame(m))
        copy = new QFrame(parent);
    if (!copy) return nullptr;
    // The stored properties of the model, as its layout set them.
    const QMetaObject* mo = m->metaObject();
    // Counts from 0 to include inherited properties. Among them is QWidget's geometry, so the copy
    // lands exactly over its model.
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QByteArray n = p.name();
        if (!p.isWritable() || !p.isStored() || n == "objectName" || n == "visible" || n == "windowTitle") continue;
        // Selection and check state stay at the new widget's defaults. List and combo entries are
        // not properties and are not copied, so a copied index would point at nothing.
        if (n == "currentIndex" || n == "currentRow" || n == "checked" || n == "checkState") continue;
        p.write(copy, p.read(m));
    }
    // Dynamic properties are absent from the meta-object and need their own pass. The "_q_" prefix
    // is reserved for Qt's internal ones.
    for (const QByteArray& n : m->dynamicPropertyNames())
        if (!n.startsWith("_q_") && !n.startsWith("dpx")) copy->setProperty(n, m->property(n));
    return copy;
}

void CopyControlState(Control& from, Control& to) {
    static const char* const members[] = {"MaxLength", "Caption", "Alignment", "Locked", "BackColor", "ForeColor"};
    for (const char* member : members) {
        // The list serves all kinds of control, so a member missing on either side is skipped.
        if (!from.HasMember(member) || !to.HasMember(member)) continue;
        // The try sits inside the loop so that one failing member doesn't keep the later ones from
        // being copied. Exceptions other than RuntimeError still reach the caller.
        try {
            to.Let(member, from.Get(member));
        } catch (const rt::RuntimeError&) {
            // a member that cannot be copied keeps the widget's value
        }
    }
}

}  // namespace ui::qt
