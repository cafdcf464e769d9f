// The routing of keyboard, mouse and focus events to the forms, with the
// original runtime's order: a form that previews keys sees KeyDown and
// KeyPress before its control; Enter and Esc go to the default and cancel
// buttons; KeyPress may change the character or drop it; LostFocus of the
// control that had the focus comes before GotFocus of the next, and both
// before the Click of a button that took the focus with the mouse.
//
// Access keys: Alt and a letter belong first to the active window (the child
// window that is active in a frame, or the dialog in front): a control of it
// with that access key acts at once, as in a Windows MDI program, where the
// child handles its keys and passes on to the frame's menu bar only those it
// has no use for. Only when the active window has no such control does the
// key open a menu of the frame. Alt alone and F10 reach the menu bar. Alt and
// a letter that nothing takes is no typing: the control keeps its text, its
// KeyPress is not raised (KeyDown and KeyUp are, with the Alt bit) and the
// user hears a beep.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

#include "layer.h"
#include "rt/strings.h"
#include "ui/qt/usercontrol.h"

namespace ui::qt {

namespace detail {

Form* FormOfWidget(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent())
        if (auto* fw = dynamic_cast<const FormWindowBase*>(o)) return fw->OwnerForm();
    return nullptr;
}

std::vector<Control*> ControlChain(const QObject* object) {
    std::vector<Control*> chain;
    Form* form = FormOfWidget(object);
    if (!form) return chain;
    Control* outer = form->ControlOf(object);
    while (outer) {
        chain.push_back(outer);
        auto* uc = outer->Widget() ? dynamic_cast<UserControl*>(outer->Widget()) : nullptr;
        if (!uc) break;
        Control* inner = uc->ControlOf(object);
        if (!inner || inner == outer) break;
        outer = inner;
    }
    // innermost first
    std::reverse(chain.begin(), chain.end());
    return chain;
}

}  // namespace detail

namespace {

// The original's virtual-key codes of Qt's keys.
int VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0D;
        case Qt::Key_Shift:
            return 0x10;
        case Qt::Key_Control:
            return 0x11;
        case Qt::Key_Alt:
            return 0x12;
        case Qt::Key_Pause:
            return 0x13;
        case Qt::Key_CapsLock:
            return 0x14;
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return 0x25;
        case Qt::Key_Up:
            return 0x26;
        case Qt::Key_Right:
            return 0x27;
        case Qt::Key_Down:
            return 0x28;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        case Qt::Key_Plus:
            return 0xBB;
        case Qt::Key_Comma:
            return 0xBC;
        case Qt::Key_Minus:
            return 0xBD;
        case Qt::Key_Period:
            return 0xBE;
        default:
            return key & 0xFF;
    }
}

int ShiftMask(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// The character code of KeyPress (Windows-1252), 0 for keys that give none.
int KeyAscii(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return 0;
        default:
            break;
    }
    const QString t = e->text();
    if (t.size() != 1) return 0;
    const char16_t c = t[0].unicode();
    if (c < 32 && !(e->modifiers() & Qt::ControlModifier)) return 0;
    if (c == 127) return 0;
    if (c < 128) return c;
    return rt::Asc(detail::S(t));
}

Qt::Key QtKeyOf(int ascii) {
    switch (ascii) {
        case 8:
            return Qt::Key_Backspace;
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        default: {
            const QString s = QString::fromStdString(rt::Chr(ascii));
            return s.isEmpty() ? Qt::Key_unknown : static_cast<Qt::Key>(s[0].toUpper().unicode());
        }
    }
}

// Alt held down with a key that gives a character: a chord, never typing.
// A keyboard's third level (AltGr) types, whether it arrives as the group
// switch or, as on some layouts, as Ctrl and Alt together with a printable
// character (Ctrl and Alt with a plain letter give a control character,
// which no control types).
bool AltChord(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::GroupSwitchModifier))) return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return true;
    const QString t = e->text();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isPrint(); });
}

// The window whose controls the access keys reach: the window of the form
// that has the focus, or for a frame the window of its active child; none
// while a menu is open or the menu bar has the focus.
QWidget* AccessKeyWindow() {
    if (QApplication::activePopupWidget()) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QMenuBar*>(focus)) return nullptr;
    Form* form = detail::FormOfWidget(focus ? focus : QApplication::activeWindow());
    if (!form || !form->Loaded()) return nullptr;
    if (form->IsMdiFrame()) {
        QMdiSubWindow* active = form->MdiArea() ? form->MdiArea()->activeSubWindow() : nullptr;
        form = active ? detail::FormOfWidget(active->widget()) : nullptr;
        if (!form || !form->Loaded()) return nullptr;
    }
    return form->Window();
}

bool Usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// The access key of a control: a button's, or a label's that gives the focus
// to the control after it.
QKeySequence AccessKeyOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return QKeySequence::mnemonic(b->text());
    if (auto* l = qobject_cast<QLabel*>(w); l && Usable(l->buddy())) return QKeySequence::mnemonic(l->text());
    return {};
}

// The usable controls of the active window with the access key of the key
// event, in the order the focus goes through them from the control that has
// the focus on.
std::vector<QWidget*> AccessKeyTargets(const QKeyEvent* e) {
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return {};
    const int key = e->key();
    if (key == Qt::Key_Alt || key == Qt::Key_unknown || key >= Qt::Key_Escape) return {};
    QWidget* window = AccessKeyWindow();
    if (!window) return {};
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    QWidget* focus = QApplication::focusWidget();
    QWidget* start = focus && window->isAncestorOf(focus) ? focus : window;
    std::vector<QWidget*> targets;
    QWidget* w = start;
    do {
        w = w->nextInFocusChain();
        if (w != window && window->isAncestorOf(w) && Usable(w) && AccessKeyOf(w) == pressed) targets.push_back(w);
    } while (w && w != start);
    return targets;
}

// Alt and the access key: one control with it acts as with Qt's own access
// keys (a button is pressed and the focus stays where it was; a label gives
// the focus to its control); of several, the next takes the focus and none
// is pressed.
void UseAccessKey(const std::vector<QWidget*>& targets) {
    QPointer<QWidget> target = targets.front();
    auto* button = qobject_cast<QAbstractButton*>(target.data());
    if (button && targets.size() == 1) {
        button->click();
        return;
    }
    if (auto* l = qobject_cast<QLabel*>(target.data())) target = l->buddy();
    if (!target) return;
    if (target->focusPolicy() != Qt::NoFocus) target->setFocus(Qt::ShortcutFocusReason);
    button = qobject_cast<QAbstractButton*>(target.data());
    if (button && targets.size() == 1 && Usable(button)) button->click();
}

// F10 does what Alt alone does: the menu bar of the frame takes the keyboard,
// its first menu highlighted.
bool MenuBarByKeyboard(QWidget* from) {
    auto* main = qobject_cast<QMainWindow*>(from ? from->window() : nullptr);
    QMenuBar* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    if (!Usable(bar) || QApplication::activePopupWidget()) return false;
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(main, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(main, &release);
    return true;
}

}  // namespace

class KeyRouter : public QObject {
  public:
    explicit KeyRouter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* obj, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride: {
                // A control of the active window with the access key keeps
                // the key from the menu bar's shortcuts; the key press acts.
                auto* e = static_cast<QKeyEvent*>(event);
                if (injecting_ || AccessKeyTargets(e).empty()) return false;
                e->accept();
                return true;
            }
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return Key(obj, static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                Mouse(obj, static_cast<QMouseEvent*>(event));
                return false;
            default:
                return false;
        }
    }

    static void FocusChanged(QWidget* old, QWidget* now) {
        // A change of the active window is no change of focus for the forms,
        // but for the first focus of a form that is being shown.
        if (!old && now) {
            Form* form = detail::FormOfWidget(now);
            if (!form || !form->firstFocusPending_) return;
            form->firstFocusPending_ = false;
            const auto is = detail::ControlChain(now);
            std::vector<std::shared_ptr<rt::Object>> keep;
            for (Control* c : is) keep.push_back(c->shared_from_this());
            for (auto it = is.rbegin(); it != is.rend(); ++it)
                if ((*it)->Alive()) (*it)->Raise("GotFocus");
            return;
        }
        if (!old || !now) return;
        if (Form* form = detail::FormOfWidget(now)) form->firstFocusPending_ = false;
        const auto was = detail::ControlChain(old);
        const auto is = detail::ControlChain(now);
        auto in = [](const std::vector<Control*>& v, Control* c) {
            return std::find(v.begin(), v.end(), c) != v.end();
        };
        std::vector<std::shared_ptr<rt::Object>> keep;
        for (Control* c : was) keep.push_back(c->shared_from_this());
        for (Control* c : is) keep.push_back(c->shared_from_this());
        for (Control* c : was)
            if (!in(is, c) && c->Alive()) c->Raise("LostFocus");
        for (auto it = is.rbegin(); it != is.rend(); ++it)
            if (!in(was, *it) && (*it)->Alive()) (*it)->Raise("GotFocus");
    }

  private:
    bool Key(QObject* obj, QKeyEvent* e) {
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || injecting_) return false;
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : !w->isWindow()) return false;
        if (e->type() == QEvent::KeyPress) {
            if (const auto targets = AccessKeyTargets(e); !targets.empty()) {
                UseAccessKey(targets);
                return true;
            }
            if (e->key() == Qt::Key_F10 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                MenuBarByKeyboard(w))
                return true;
        }
        // Alt and a key no access key or menu took: the control never sees
        // it as a character, and the user hears that it went nowhere. The
        // menu bar, which has the keyboard after Alt alone, reads its keys.
        const bool chord = e->type() == QEvent::KeyPress && AltChord(e) && !qobject_cast<QMenuBar*>(w);
        Form* form = detail::FormOfWidget(w);
        if (!form || !form->Loaded()) {
            if (chord) QApplication::beep();
            return chord;
        }
        if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
        auto formRef = std::static_pointer_cast<Form>(form->shared_from_this());
        const auto chain = detail::ControlChain(w);
        std::vector<std::shared_ptr<rt::Object>> keep;
        for (Control* c : chain) keep.push_back(c->shared_from_this());
        Control* control = chain.empty() ? nullptr : chain.front();
        const int shift = ShiftMask(e->modifiers());
        int keyCode = VirtualKey(e->key());

        if (e->type() == QEvent::KeyRelease) {
            if (e->isAutoRepeat()) return false;
            if (form->keyPreview_) RaiseKey(*form, nullptr, "KeyUp", keyCode, shift);
            if (keyCode != 0 && control && control->Alive()) RaiseKey(*form, control, "KeyUp", keyCode, shift);
            return keyCode == 0;
        }

        // Enter and Esc belong to the default and cancel buttons; a button
        // with the focus takes Enter itself.
        const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            if (auto* b = dynamic_cast<CommandButton*>(control)) {
                b->ClickNow();
                return true;
            }
            if (CommandButton* d = form->DefaultButton()) {
                d->ClickNow();
                return true;
            }
        }
        if (plain && e->key() == Qt::Key_Escape) {
            if (CommandButton* c = form->CancelButton()) {
                c->ClickNow();
                return true;
            }
        }

        if (form->keyPreview_) RaiseKey(*form, nullptr, "KeyDown", keyCode, shift);
        if (keyCode != 0 && control && control->Alive()) RaiseKey(*form, control, "KeyDown", keyCode, shift);
        if (chord) {
            QApplication::beep();
            return true;
        }
        const int original = KeyAscii(e);
        if (original == 0) return keyCode == 0;
        int ascii = original;
        if (form->keyPreview_ && form->Loaded()) RaisePress(*form, nullptr, ascii);
        if (ascii != 0 && control && control->Alive()) RaisePress(*form, control, ascii);
        if (ascii == 0) return true;
        if (ascii == original) return false;
        // The handler changed the character: the control receives the new one.
        QKeyEvent replaced(QEvent::KeyPress, QtKeyOf(ascii), e->modifiers(), QString::fromStdString(rt::Chr(ascii)));
        injecting_ = true;
        QApplication::sendEvent(w, &replaced);
        injecting_ = false;
        return true;
    }

    static void RaiseKey(Form& form, Control* control, std::string_view event, int& keyCode, int shift) {
        EventArgs a;
        a.values = {rt::Variant(static_cast<int16_t>(keyCode)), rt::Variant(static_cast<int16_t>(shift))};
        if (control) {
            control->Raise(event, a);
        } else {
            const bool down = event == "KeyDown";
            form.RaiseFormEvent(event, a, [&form, &a, down, shift] {
                int k = a.values[0].ToInt();
                if (down)
                    form.Form_KeyDown(k, shift);
                else
                    form.Form_KeyUp(k, shift);
                a.values[0] = rt::Variant(static_cast<int16_t>(k));
            });
        }
        keyCode = a.values.empty() ? keyCode : a.values[0].ToInt();
    }

    static void RaisePress(Form& form, Control* control, int& ascii) {
        EventArgs a;
        a.values = {rt::Variant(static_cast<int16_t>(ascii))};
        if (control) {
            control->Raise("KeyPress", a);
        } else {
            form.RaiseFormEvent("KeyPress", a, [&form, &a] {
                int k = a.values[0].ToInt();
                form.Form_KeyPress(k);
                a.values[0] = rt::Variant(static_cast<int16_t>(k));
            });
        }
        ascii = a.values.empty() ? ascii : a.values[0].ToInt();
    }

    static void Mouse(QObject* obj, QMouseEvent* e) {
        if (e->button() != Qt::LeftButton) return;
        Form* form = detail::FormOfWidget(obj);
        if (!form) return;
        auto it = form->byObject_.find(obj);
        if (it == form->byObject_.end()) return;
        Control* c = it->second;
        // The controls whose clicks are no signal of their widget.
        if (!dynamic_cast<Label*>(c) && !dynamic_cast<PictureBox*>(c) && !dynamic_cast<Frame*>(c)) return;
        auto keep = c->shared_from_this();
        if (e->type() == QEvent::MouseButtonDblClick)
            c->Raise("DblClick");
        else if (c->Widget() && c->Widget()->rect().contains(e->position().toPoint()))
            c->Raise("Click");
    }

    bool injecting_ = false;
};

namespace detail {
void EnsureRouter() {
    auto& st = State();
    if (st.router || !QCoreApplication::instance()) return;
    auto* router = new KeyRouter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(router);
    QObject::connect(qApp, &QApplication::focusChanged, router, &KeyRouter::FocusChanged);
    st.router = router;
}
}  // namespace detail

}  // namespace ui::qt
