/*
 * Plays a user against live Qt windows inside the test's own process: it finds controls, checks
 * that a user could reach them, and sends key and mouse events through QTest. An action on a
 * control usually resolves it with Qt and CheckUsable, delivers its events, calls AfterDelivery to
 * raise an abort noted meanwhile, and ends in Settle, so that posted work is done before the test
 * looks at the result. Modal forms do not wait for input: RunModal plays the script queued by
 * ExpectModal, which must therefore be queued before the action that shows the form. EndOfTest
 * checks that queue and resets what tests share.
 */
#include "ui/testing/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include "rt/text.h"
#include "test_support.h"
#include "ui/qt/application.h"
#include "ui/qt/commondialog.h"
#include "ui/qt/flexgrid.h"
#include "ui/qt/listview.h"
#include "ui/qt/usercontrol.h"

namespace ui::test {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Builds the name used in failure messages, such as "Form1.Text1"; a control without a parent form
// gets its display name alone.
std::string Describe(ui::Control& c) {
    std::string form = c.ParentForm() ? c.ParentForm()->Name() + "." : std::string();
    return form + c.DisplayName();
}

Qt::Key QtKey(ui::test::Key k) {
    switch (k) {
        case Key::Enter:
            return Qt::Key_Return;
        case Key::Esc:
            return Qt::Key_Escape;
        case Key::Tab:
            return Qt::Key_Tab;
        case Key::BackTab:
            return Qt::Key_Backtab;
        case Key::Backspace:
            return Qt::Key_Backspace;
        case Key::Delete:
            return Qt::Key_Delete;
        case Key::Space:
            return Qt::Key_Space;
        case Key::Up:
            return Qt::Key_Up;
        case Key::Down:
            return Qt::Key_Down;
        case Key::Left:
            return Qt::Key_Left;
        case Key::Right:
            return Qt::Key_Right;
        case Key::Home:
            return Qt::Key_Home;
        case Key::End:
            return Qt::Key_End;
        case Key::PageUp:
            return Qt::Key_PageUp;
        case Key::PageDown:
            return Qt::Key_PageDown;
        case Key::Alt:
            return Qt::Key_Alt;
        default:
            // Keys without a case of their own are placed by their distance from F1, so the
            // enumerator two after Key::F1 becomes Qt::Key_F1 + 2, which is Qt::Key_F3. This needs
            // the function keys to be consecutive in the enum, and a new key of another kind needs
            // its own case above.
            return static_cast<Qt::Key>(Qt::Key_F1 + (static_cast<int>(k) - static_cast<int>(Key::F1)));
    }
}

// The argument is a set of bits, so kShift | kCtrl gives both Qt modifiers and 0 gives none.
Qt::KeyboardModifiers Modifiers(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & kShift) m |= Qt::ShiftModifier;
    if (shift & kCtrl) m |= Qt::ControlModifier;
    if (shift & kAlt) m |= Qt::AltModifier;
    return m;
}

// Qt's editors insert the text a key event carries, not its key code, so keys that stand for a
// character must bring it along. The arrows, function keys and others without a character send an
// empty text.
QString KeyText(Qt::Key key) {
    switch (key) {
        case Qt::Key_Return:
            return QStringLiteral("\r");
        case Qt::Key_Escape:
            return QString(QChar(27));
        case Qt::Key_Backspace:
            return QStringLiteral("\b");
        case Qt::Key_Space:
            return QStringLiteral(" ");
        case Qt::Key_Tab:
            return QStringLiteral("\t");
        default:
            return {};
    }
}

// The widget a user's click on a control lands on, and where.
QPoint ClickPoint(QWidget* w) {
    // Check boxes and radio buttons react within the area their style reports, which can be much
    // narrower than the widget. The middle of a wide box with a short label may miss it, so the
    // point is taken from that area.
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        // The style measures the label to work out the area, so the text has to be in the option
        // before the rectangle is asked for.
        opt.text = b->text();
        const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect;
        const QRect r = b->style()->subElementRect(element, &opt, b);
        if (r.isValid()) return r.center();
    }
    return w->rect().center();
}

// activateWindow asks the window system, which may answer later, while setActiveWindow changes
// Qt's own record at once. The focus widget that the key methods ask for depends on that record.
void ActivateWindowOf(QWidget* w) {
    QWidget* win = w->window();
    if (QApplication::activeWindow() != win) {
        win->activateWindow();
        QApplication::setActiveWindow(win);
    }
}

}  // namespace

// ---- Event log -------------------------------------------------------------------------

void EventLog::Add(const EventRecord& r) {
    // A record of control "Cmd" with index 2 and event "Click" becomes "Cmd(2).Click"; a negative
    // index means no index and gives "Cmd.Click". Both vectors grow together, because Of uses one
    // position to look into both.
    std::string line = r.control;
    if (r.index >= 0) line += "(" + std::to_string(r.index) + ")";
    line += "." + r.event;
    lines_.push_back(std::move(line));
    records_.push_back(r);
}

// The result keeps the order in which the events were logged, not the order of the names asked
// for. A name given twice yields its lines twice.
std::vector<std::string> EventLog::Of(std::initializer_list<std::string_view> events) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < records_.size(); ++i)
        for (std::string_view e : events)
            if (records_[i].event == e) out.push_back(lines_[i]);
    return out;
}

// ---- Driver ---------------------------------------------------------------------------

Driver& Driver::Get() {
    // The object is not deleted, so the `this` held by the callbacks from Install stays valid
    // until the process ends.
    static Driver* d = new Driver();
    return *d;
}

Driver::Driver() {
    Install();
}

// Routes modal forms and events of the ui layer to this driver. EndOfTest swaps the modal runner
// for an empty one while it unloads forms and calls this again to put it back.
void Driver::Install() {
    ui::SetModalRunner([this](ui::Form& f) { RunModal(f); });
    ui::SetEventTap([this](const EventRecord& r) { log_.Add(r); });
}

// Records the failure and then leaves by an exception, so it does not return. Callers rely on
// that: Qt dereferences its pointer right after the check, and FindForm has no return after its
// loop.
void Driver::Fail(const std::string& message) {
    ADD_FAILURE() << message;
    throw ui::ScenarioAbort();
}

// Qt does not support exceptions that pass through its event delivery, so an abort raised in a
// handler is picked up here and thrown again on the test's own stack. It has to follow a delivery
// directly, or the scenario would go on after a failure.
void Driver::AfterDelivery() {
    if (qt::TakeScenarioAbort()) throw ui::ScenarioAbort();
}

// Gives the windows-layer side of a control, or fails when it has none or its form is gone.
// `action` is the verb for the message, as in "cannot click Form1.Text1: its form was unloaded".
qt::Control& Driver::Qt(ui::Control& c, std::string_view action) {
    auto* q = dynamic_cast<qt::Control*>(&c);
    if (!q) Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": not a control of the windows layer");
    if (!q->Alive()) Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": its form was unloaded");
    return *q;
}

void Driver::CheckUsable(qt::Control& c, std::string_view action) {
    if (auto* m = dynamic_cast<qt::Menu*>(&c)) {
        // The entry and every menu above it must be enabled and visible.
        for (QAction* a = m->Action(); a;) {
            if (!a->isEnabled()) Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": it is disabled");
            if (!a->isVisible()) Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": it is hidden");
            // The way up goes through the menus that contain this action. The action that opens a
            // menu is skipped as its own parent, which would loop for ever. At the top no QMenu
            // contains the action, so `up` stays null and the walk ends.
            QAction* up = nullptr;
            for (QObject* o : a->associatedObjects())
                if (auto* menu = qobject_cast<QMenu*>(o); menu && menu->menuAction() != a) up = menu->menuAction();
            a = up;
        }
        return;
    }
    QWidget* w = c.Widget();
    if (!w) Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": it has no window");
    if (!w->isVisible()) Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": it is hidden");
    if (!w->isEnabled()) Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": it is disabled");
    // A widget passes when it is in the modal window itself; with a modal window elsewhere a user
    // could not reach it, so the scenario fails here.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != w->window() && !modal->isAncestorOf(w))
        Fail(std::string("cannot ") + std::string(action) + " " + Describe(c) + ": a modal window is in front of it");
}

// An exact name wins. Without an index, a name such as "Text1_2" that the form does not have is
// read as element 2 of the control array "Text1".
qt::Control& Driver::Find(ui::Form& form, std::string_view name, int32_t index) {
    if (!form.Loaded()) Fail("the form " + form.Name() + " is not loaded");
    std::string n(name);
    int32_t i = index;
    if (i < 0 && !form.HasControl(n, -1)) {
        const auto us = n.rfind('_');
        // At least one character must follow the last underscore and all of them must be digits,
        // so "Text_" and "Text_a" stay whole names and stoi gets digits to read.
        if (us != std::string::npos && us + 1 < n.size() &&
            n.find_first_not_of("0123456789", us + 1) == std::string::npos) {
            i = std::stoi(n.substr(us + 1));
            n = n.substr(0, us);
        }
    }
    if (!form.HasControl(n, i))
        Fail("the form " + form.Name() + " has no control " + n + (i >= 0 ? "(" + std::to_string(i) + ")" : ""));
    auto ref = i < 0 ? form.Control(n) : form.Control(n, i);
    return *std::dynamic_pointer_cast<qt::Control>(ref);
}

// Both names go through rt::FoldKey, so spellings it folds together match; the first match in the
// order of ui::Forms() is returned. The cast is unchecked and needs loaded forms to be qt::Form
// objects.
qt::Form& Driver::FindForm(std::string_view name) {
    for (ui::Form* f : ui::Forms())
        if (rt::FoldKey(f->Name()) == rt::FoldKey(name)) return *static_cast<qt::Form*>(f);
    Fail("no form " + std::string(name) + " is loaded");
}

void Driver::Focus(ui::Control& control) {
    qt::Control& c = Qt(control, "focus");
    CheckUsable(c, "focus");
    QWidget* w = c.Widget();
    ActivateWindowOf(w);
    QWidget* target = w;
    // A user control is a container, so the focus goes to its proxy or, without one, to the first
    // enabled and visible descendant that accepts it.
    if (auto* uc = dynamic_cast<qt::UserControl*>(w)) {
        target = uc->focusProxy();
        if (!target)
            for (QWidget* child : uc->findChildren<QWidget*>())
                if (child->focusPolicy() != Qt::NoFocus && child->isEnabled() && child->isVisible()) {
                    target = child;
                    break;
                }
        if (!target) Fail("cannot focus " + Describe(control) + ": nothing in it takes the focus");
    } else if (w->focusPolicy() == Qt::NoFocus) {
        Fail("cannot focus " + Describe(control) + ": it never takes the focus");
    }
    // When the focus is already on the target or inside it, nothing is sent: no focus handlers run
    // and the caret stays where an earlier step left it.
    if (target->hasFocus() || target->isAncestorOf(QApplication::focusWidget())) return;
    target->setFocus(Qt::TabFocusReason);
    AfterDelivery();
    // A line edit that gets the focus by Tab selects its whole text, and the next key would
    // replace it. Moving to the end without selecting makes typing append: "ab" followed by a
    // typed "c" gives "abc".
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->end(false);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) plain->moveCursor(QTextCursor::End);
}

// Sends one press and release per character to whatever has the focus at that moment. The focus is
// asked for again each time, because a handler may move it on between characters, and the rest of
// the text then follows it.
void Driver::Type(ui::Control& control, std::string_view text) {
    Focus(control);
    const QString t = Q(text);
    for (QChar ch : t) {
        QWidget* target = QApplication::focusWidget();
        if (!target) Fail("cannot type into " + Describe(control) + ": nothing has the focus");
        // Qt's codes for letters are those of the capitals, so 'a' is sent as Key_A with the text
        // "a". Both line-end characters become Return, so "\r\n" presses it twice.
        Qt::Key key = ch == QChar('\n') || ch == QChar('\r') ? Qt::Key_Return : static_cast<Qt::Key>(ch.toUpper().unicode());
        const QString keyText = key == Qt::Key_Return ? QStringLiteral("\r") : QString(ch);
        QTest::sendKeyEvent(QTest::Press, target, key, keyText, Qt::NoModifier);
        AfterDelivery();
        // The press may have moved the focus; the release then goes to the new widget, as it would
        // with a real keyboard.
        if (QWidget* now = QApplication::focusWidget()) target = now;
        QTest::sendKeyEvent(QTest::Release, target, key, keyText, Qt::NoModifier);
        AfterDelivery();
        Settle();
    }
}

void Driver::Key(ui::test::Key key, int shift) {
    QWidget* target = QApplication::focusWidget();
    // With no focused widget the key goes to the active window, so a form without focusable
    // controls can still receive it.
    if (!target) target = QApplication::activeWindow();
    if (!target) Fail("no window is active for the key");
    const Qt::Key k = QtKey(key);
    QTest::sendKeyEvent(QTest::Press, target, k, KeyText(k), Modifiers(shift));
    AfterDelivery();
    if (QWidget* now = QApplication::focusWidget()) target = now;
    QTest::sendKeyEvent(QTest::Release, target, k, KeyText(k), Modifiers(shift));
    AfterDelivery();
    Settle();
}

// Sends the letter with Alt held, the way a user picks a mnemonic. 'F' and 'f' are the same
// request: Key_F with the text "f".
void Driver::AccessKey(char letter) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) Fail("no window is active for the key");
    const QChar c = QChar::fromLatin1(letter);
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, target, key, QString(c.toLower()), Qt::AltModifier);
    AfterDelivery();
    if (QWidget* now = QApplication::focusWidget()) target = now;
    QTest::sendKeyEvent(QTest::Release, target, key, QString(c.toLower()), Qt::AltModifier);
    AfterDelivery();
    Settle();
}

// Replaces the clipboard's content and has the editor insert it in one step at the caret, unlike
// Type, which goes key by key. Line edits and plain text edits are supported; others fail.
void Driver::Paste(ui::Control& control, std::string_view text) {
    Focus(control);
    QApplication::clipboard()->setText(Q(text));
    QWidget* target = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(target))
        line->paste();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
        plain->paste();
    else
        Fail("cannot paste into " + Describe(control));
    AfterDelivery();
    Settle();
}

void Driver::Click(ui::Control& control) {
    qt::Control& c = Qt(control, "click");
    CheckUsable(c, "click");
    if (auto* m = dynamic_cast<qt::Menu*>(&c)) {
        // An entry that opens a submenu is not popped up. Emitting aboutToShow runs what is
        // connected to its opening, while a plain entry is triggered as if picked.
        if (auto* menu = qobject_cast<QMenu*>(m->Object()))
            emit menu->aboutToShow();
        else
            m->Action()->trigger();
        AfterDelivery();
        Settle();
        return;
    }
    QWidget* w = c.Widget();
    ActivateWindowOf(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, ClickPoint(w));
    AfterDelivery();
    Settle();
}

// Rows of a QListWidget count from 0 and the column is ignored for it. ClickCell has its own
// numbering for list views and grids.
void Driver::Click(ui::Control& control, int32_t row, int32_t col) {
    qt::Control& c = Qt(control, "click");
    CheckUsable(c, "click");
    if (auto* list = qobject_cast<QListWidget*>(c.Widget())) {
        QListWidgetItem* item = list->item(row);
        if (!item) Fail("the list " + Describe(control) + " has no row " + std::to_string(row));
        // Item rectangles are in viewport coordinates and change with scrolling, so the item is
        // scrolled into view before its centre is computed, and the click goes to the viewport.
        list->scrollToItem(item);
        ActivateWindowOf(list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
        AfterDelivery();
        Settle();
        return;
    }
    if (ClickCell(c, row, col, false)) return;
    Fail("cannot click a row of " + Describe(control));
}

void Driver::DoubleClick(ui::Control& control, int32_t row, int32_t col) {
    qt::Control& c = Qt(control, "double-click");
    CheckUsable(c, "double-click");
    if (auto* list = qobject_cast<QListWidget*>(c.Widget())) {
        QListWidgetItem* item = list->item(row);
        if (!item) Fail("the list " + Describe(control) + " has no row " + std::to_string(row));
        list->scrollToItem(item);
        ActivateWindowOf(list);
        const QPoint p = list->visualItemRect(item).center();
        // A user's double-click starts with a single click, so the row receives that first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        AfterDelivery();
        Settle();
        return;
    }
    // A negative row asks for the control as a whole. A widget that ClickCell does not handle gets
    // there too, and is double-clicked at its centre.
    if (row >= 0 && ClickCell(c, row, col, true)) return;
    QWidget* w = c.Widget();
    ActivateWindowOf(w);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    AfterDelivery();
    Settle();
}

// Turns the text into an index and leaves the usability check and the choice to the other
// overload. Of several equal entries the first is taken.
void Driver::Select(ui::Control& control, std::string_view text) {
    qt::Control& c = Qt(control, "choose in");
    const QString t = Q(text);
    if (auto* combo = qobject_cast<QComboBox*>(c.Widget())) {
        const int i = combo->findText(t, Qt::MatchExactly);
        if (i < 0) Fail("the combo box " + Describe(control) + " has no entry " + std::string(text));
        return Select(control, i);
    }
    if (auto* list = qobject_cast<QListWidget*>(c.Widget())) {
        const auto items = list->findItems(t, Qt::MatchExactly);
        if (items.isEmpty()) Fail("the list " + Describe(control) + " has no entry " + std::string(text));
        return Select(control, list->row(items.front()));
    }
    Fail("cannot choose in " + Describe(control));
}

void Driver::Select(ui::Control& control, int32_t index) {
    qt::Control& c = Qt(control, "choose in");
    CheckUsable(c, "choose in");
    if (auto* combo = qobject_cast<QComboBox*>(c.Widget())) {
        if (index < 0 || index >= combo->count()) Fail("the combo box " + Describe(control) + " has no entry " + std::to_string(index));
        Focus(control);
        // What the drop-down list does when the user picks an entry.
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so it
        // is emitted by hand. It also goes out when the entry was already the current one.
        emit combo->activated(index);
        AfterDelivery();
        Settle();
        return;
    }
    if (qobject_cast<QListWidget*>(c.Widget())) return Click(control, index, 0);
    Fail("cannot choose in " + Describe(control));
}

void Driver::Close(ui::Form& form) {
    auto* f = dynamic_cast<qt::Form*>(&form);
    if (!f || !f->Loaded() || !f->OuterWindow() || !f->OuterWindow()->isVisible())
        Fail("cannot close " + form.Name() + ": it is not shown");
    // Without a control box an MDI child offers the user nothing to close it with.
    if (f->IsMdiChild() && !f->HasControlBox()) Fail("cannot close " + form.Name() + ": it has no control box");
    QWidget* outer = f->OuterWindow();
    // close() sends a close event, which can be refused, so returning from here does not prove
    // that the form is gone.
    outer->close();
    AfterDelivery();
    Settle();
}

void Driver::Resize(ui::Form& form, double width, double height) {
    auto* f = dynamic_cast<qt::Form*>(&form);
    if (!f || !f->Loaded()) Fail("cannot resize " + form.Name() + ": it is not loaded");
    // Sizes are in twips, 1440 to the inch. The current position is passed back in, so only the
    // size changes.
    f->MoveTwips(f->LeftTwips(), f->TopTwips(), width, height);
    AfterDelivery();
    Settle();
}

// Reads without Qt or CheckUsable, so hidden and disabled controls can be inspected too.
rt::Variant Driver::Read(ui::Control& control, std::string_view member) {
    return control.Get(member);
}

// Posted events run first, as they may change what the views have to show; then the views are
// flushed, and an abort raised by either step is thrown.
void Driver::Settle() {
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) qt::FlushViews(w);
    AfterDelivery();
}

// Expectations are met in the order they were queued, one for each modal form shown.
void Driver::ExpectModal(std::string_view form, std::function<void(qt::Form&)> script) {
    modals_.push_back(Expectation{std::string(form), std::move(script)});
}

void Driver::ExpectFileDialog(std::string path) {
    // The path is captured by value because the lambda runs later, when the dialog is shown and
    // this call has long returned.
    ExpectModal("CommonDialog", [path](qt::Form& f) { static_cast<qt::CommonDialogForm&>(f).Choose(path); });
}

void Driver::ExpectFileDialogCancel() {
    ExpectModal("CommonDialog", [](qt::Form& f) { static_cast<qt::CommonDialogForm&>(f).Cancel(); });
}

// Stands in for the modal loop: it runs inside the call that shows the form, and that call
// continues once the script has returned. Forms must appear in the order scripted.
void Driver::RunModal(ui::Form& form) {
    if (modals_.empty())
        Fail("the modal form " + form.Name() + " was shown with nothing scripted for it");
    if (rt::FoldKey(modals_.front().form) != rt::FoldKey(form.Name()))
        Fail("the modal form " + form.Name() + " was shown while " + modals_.front().form + " was expected");
    // The expectation leaves the queue before its script runs. If the script for A opens B, the
    // nested call must find B at the front, not A.
    Expectation e = std::move(modals_.front());
    modals_.pop_front();
    auto& f = static_cast<qt::Form&>(form);
    e.script(f);
    // This records a failure without throwing, so the handler that showed the form still runs to
    // its end.
    if (f.Loaded() && f.OuterWindow() && f.OuterWindow()->isVisible())
        ADD_FAILURE() << "the script for " << form.Name() << " left it open";
}

// Returns false when the widget is neither a list view nor a grid, leaving the choice to the
// caller; a bad row or column in one of these fails instead. List view rows count from 1, with row
// 0 for the column titles.
bool Driver::ClickCell(qt::Control& c, int32_t row, int32_t col, bool twice) {
    if (auto* list = dynamic_cast<qt::ListViewWidget*>(c.Widget())) {
        ActivateWindowOf(list);
        if (row == 0) {  // the title of a column
            if (col < 1 || col > list->ColumnCount()) Fail("the list " + Describe(c) + " has no column " + std::to_string(col));
            QHeaderView* h = list->header();
            // Columns count from 1 and header sections from 0. A section at 100 that is 80 wide is
            // clicked at x = 140.
            const QPoint p(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        } else {
            if (row < 1 || row > list->Count()) Fail("the list " + Describe(c) + " has no row " + std::to_string(row));
            QTreeWidgetItem* item = list->topLevelItem(row - 1);
            list->scrollToItem(item);
            const QPoint p = list->visualItemRect(item).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        }
        AfterDelivery();
        Settle();
        return true;
    }
    auto* grid = dynamic_cast<qt::FlexGridWidget*>(c.Widget());
    if (!grid) return false;
    grid->Flush();
    // Fixed rows cannot be clicked: with 1 fixed row of 5, rows 1 to 4 are accepted.
    if (row < grid->FixedRows() || row >= grid->Rows())
        Fail("the grid " + Describe(c) + " has no row " + std::to_string(row) + " to click");
    // A negative column means the first one a user could hit. With 1 fixed column and column 1 of
    // width 0, column 2 is taken; if none is left, `col` stays negative and the check below fails.
    if (col < 0)
        for (int k = grid->FixedCols(); k < grid->Cols(); ++k)
            if (grid->ColWidth(k) > 0) {
                col = k;
                break;
            }
    if (col < grid->FixedCols() || col >= grid->Cols() || grid->ColWidth(col) == 0)
        Fail("the grid " + Describe(c) + " has no column " + std::to_string(col) + " to click");
    // As a user, scroll the row into view first.
    if (!grid->RowIsVisible(row)) grid->SetTopRow(row);
    // The scroll must have taken effect before the cell's rectangle is read, or the click would go
    // to the old place.
    QApplication::processEvents();
    const QRect r = grid->CellRect(row, col);
    // Columns are not scrolled, so a cell beyond the side of the viewport ends here.
    if (r.isEmpty() || !grid->viewport()->rect().intersects(r))
        Fail("the cell " + std::to_string(row) + ", " + std::to_string(col) + " of " + Describe(c) + " is not shown");
    ActivateWindowOf(grid);
    const QPoint p = r.center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    // Checked between the two clicks, so that an abort in the handler of the first stops the
    // second from being sent.
    AfterDelivery();
    if (twice) {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        AfterDelivery();
    }
    Settle();
    return true;
}

std::shared_ptr<rt::RecordingPresenter> Driver::Boxes() {
    return dpx::test::Boxes();
}

// Must be queued before the action that shows the box. The presenter is the one EachTest clears at
// the start of a test, so answers do not carry over.
void Driver::AnswerBox(int answer) {
    Boxes()->QueueAnswer(answer);
}

// Runs from a test listener, outside the test body, so it records failures without throwing. The
// order matters: forms are unloaded while the empty modal runner is in place, and the driver's
// callbacks return afterwards.
void Driver::EndOfTest() {
    if (!modals_.empty()) {
        ADD_FAILURE() << "the modal form " << modals_.front().form << " was expected but never shown";
        modals_.clear();
    }
    // The next test starts without windows.
    ui::SetModalRunner([](ui::Form&) {});
    // Forms a test left loaded go without their handlers, which may refer to
    // what the test body held.
    while (!ui::Forms().empty()) qt::ForceUnload(*static_cast<qt::Form*>(ui::Forms().back()));
    qt::FlushDeferredDeletes();
    // The result is dropped on purpose: an abort still noted would otherwise be thrown at the
    // first delivery of the next test.
    qt::TakeScenarioAbort();
    Install();
    // Cleared last, so that events logged while forms were unloaded do not show up in the next
    // test.
    log_.Clear();
}

}  // namespace ui::test
