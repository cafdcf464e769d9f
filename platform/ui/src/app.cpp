// The application-wide services of the public face.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "layer.h"
#include "ui/app.h"
#include "ui/qt/form.h"

namespace ui {

namespace qt::detail {
// The local static is built on the first call, so even code that runs during static initialisation
// finds a constructed state.
LayerState& State() {
    static LayerState state;
    return state;
}
}  // namespace qt::detail

using qt::detail::State;

int32_t Screen::Width() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a QGuiApplication or a primary screen the answer is 0.
    QScreen* s = app ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().width() * kTwipsPerPixel : 0;
}

int32_t Screen::Height() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    QScreen* s = app ? QGuiApplication::primaryScreen() : nullptr;
    return s ? s->geometry().height() * kTwipsPerPixel : 0;
}

int Screen::MousePointer() {
    return State().mousePointer;
}

void Screen::SetMousePointer(int pointer) {
    auto& st = State();
    // Stored before the application check, so MousePointer answers it even when no cursor can be
    // shown.
    st.mousePointer = pointer;
    const bool busy = pointer == vbHourglass;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    // Qt stacks override cursors: the flag lets this function push just one, so setting
    // vbHourglass twice still needs a single restore.
    if (busy && !st.overrideCursor) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        st.overrideCursor = true;
    } else if (!busy && st.overrideCursor) {
        QGuiApplication::restoreOverrideCursor();
        st.overrideCursor = false;
    }
}

Form* Screen::ActiveForm() {
    QWidget* active = QApplication::activeWindow();
    qt::Form* f = active ? qt::detail::FormOfWidget(active) : nullptr;
    // For an active MDI frame the form in its active subwindow is the answer; the frame itself is
    // only the fallback.
    if (f && f->IsMdiFrame() && f->MdiArea())
        if (QMdiSubWindow* sub = f->MdiArea()->activeSubWindow())
            if (qt::Form* child = qt::detail::FormOfWidget(sub->widget())) return child;
    return f;
}

// Nested objects work: the inner one puts back vbHourglass, and the wait cursor stays until the
// outer one restores the earlier pointer.
BusyCursor::BusyCursor() : previous_(Screen::MousePointer()) {
    Screen::SetMousePointer(vbHourglass);
}

BusyCursor::~BusyCursor() {
    Screen::SetMousePointer(previous_);
}

void DoEvents(bool excludeUserInput) {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(excludeUserInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

// The vector is a snapshot, so forms may load or unload while a caller walks it, but its raw
// pointers keep no form alive.
std::vector<Form*> Forms() {
    std::vector<Form*> forms;
    for (const auto& f : State().loaded) forms.push_back(f.get());
    return forms;
}

int RunProgram() {
    auto& st = State();
    // EndProgram stops the loop only while this is set; at other times its code is dropped.
    st.programLoop = true;
    const int code = QCoreApplication::exec();
    st.programLoop = false;
    return code;
}

void EndProgram(int code) {
    // QCoreApplication::quit would first ask every window to close, and a
    // form's window never closes by itself (its close box asks the form to
    // unload): exit stops the loop without asking.
    if (State().programLoop) QCoreApplication::exit(code);
}

// An empty runner removes the current one, and HasModalRunner then answers false.
void SetModalRunner(ModalRunner runner) {
    State().modalRunner = std::move(runner);
}

bool HasModalRunner() {
    return static_cast<bool>(State().modalRunner);
}

void SetEventTap(EventTap tap) {
    State().eventTap = std::move(tap);
}

}  // namespace ui
