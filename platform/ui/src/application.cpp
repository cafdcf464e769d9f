#include "ui/qt/application.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "layer.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "win/desktop.h"

namespace ui::qt {

using detail::Q;
using detail::S;
using detail::State;

intptr_t X11WindowOfProcess(int32_t processId);  // x11windows.cpp

// ---- Start-up ----------------------------------------------------------------------

namespace {
QtMessageHandler previousHandler = nullptr;

// Notices of the platform that say nothing about the program: the offscreen
// platform cannot raise windows or resize them by hints, and a missing
// XDG_RUNTIME_DIR has a default.
void QuietNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message.startsWith(QLatin1String("This plugin does not support")) ||
                                 message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
        return;
    if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

void PrepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    static bool quiet = false;
    if (!quiet) {
        quiet = true;
        previousHandler = qInstallMessageHandler(QuietNotices);
    }
}

namespace {

struct FaceMap {
    const char* original;
    const char* face;
};
constexpr FaceMap kFaces[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},         {"Small Fonts", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},        {"Verdana", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"}, {"MS Serif", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
};

Qt::Key QtKeyOfVirtual(uint8_t vk) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<Qt::Key>(vk);
    if (vk >= '0' && vk <= '9') return static_cast<Qt::Key>(vk);
    switch (vk) {
        case 0x08:
            return Qt::Key_Backspace;
        case 0x09:
            return Qt::Key_Tab;
        case 0x0D:
            return Qt::Key_Return;
        case 0x1B:
            return Qt::Key_Escape;
        case 0x20:
            return Qt::Key_Space;
        case 0x25:
            return Qt::Key_Left;
        case 0x26:
            return Qt::Key_Up;
        case 0x27:
            return Qt::Key_Right;
        case 0x28:
            return Qt::Key_Down;
        default:
            return Qt::Key_unknown;
    }
}

// keybd_event puts a key into the input queue: it reaches the control that
// has the focus once the current event is done, as the original's did.
void PostKey(const win::KeyEvent& e) {
    if (!QCoreApplication::instance()) return;
    const Qt::Key key = QtKeyOfVirtual(e.virtualKey);
    if (key == Qt::Key_unknown) return;
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    const bool up = (e.flags & win::KEYEVENTF_KEYUP) != 0;
    QString text;
    if (key == Qt::Key_Return) text = QStringLiteral("\r");
    else if (key == Qt::Key_Space) text = QStringLiteral(" ");
    else if (key == Qt::Key_Tab) text = QStringLiteral("\t");
    else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) text = QChar(key).toLower();
    QCoreApplication::postEvent(target, new QKeyEvent(up ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, text));
}

}  // namespace

QString MappedFace(const QString& requested) {
    for (const FaceMap& f : kFaces)
        if (requested.compare(QLatin1String(f.original), Qt::CaseInsensitive) == 0) return QLatin1String(f.face);
    return requested;
}

QFont MakeFont(const std::string& name, double points, bool bold, bool italic) {
    QFont f(Q(name));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void InstallLayer(bool presenter) {
    auto& st = State();
    if (st.installed) return;
    st.installed = true;
    for (const FaceMap& f : kFaces) {
        QFont::insertSubstitution(QLatin1String(f.original), QLatin1String(f.face));
        QFont::insertSubstitution(QString::fromLatin1(f.original).toUpper(), QLatin1String(f.face));
    }
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(MakeFont("MS Sans Serif", 8.25));
    detail::EnsureRouter();
    win::SetKeyEventSink(PostKey);
    win::SetWindowQuery(TopLevelWindowOf);
    if (presenter) rt::SetMessagePresenter(std::make_shared<MessageBoxPresenter>());
}

void UninstallLayer() {
    auto& st = State();
    // Every form goes, the last loaded first; one that refuses is taken down.
    while (!st.loaded.empty()) {
        std::shared_ptr<Form> f = st.loaded.back();
        if (!f->Unload() && f->Loaded()) f->Teardown();
        if (!st.loaded.empty() && st.loaded.back() == f) st.loaded.pop_back();
    }
    FlushDeferredDeletes();
    Screen::SetMousePointer(vbDefault);
    win::SetKeyEventSink({});
    win::SetWindowQuery({});
    st.modalRunner = nullptr;
    st.eventTap = nullptr;
    st.installed = false;
}

Application::Application(int& argc, char** argv) : QApplication((PrepareEnvironment(), argc), argv) {
    InstallLayer(true);
}

Application::~Application() {
    UninstallLayer();
    rt::SetMessagePresenter(nullptr);
}

// ---- Colours ---------------------------------------------------------------------------

bool IsSystemColour(int32_t colour) {
    return (static_cast<uint32_t>(colour) & 0xFF000000u) == 0x80000000u;
}

QColor ToQColor(int32_t colour) {
    const uint32_t c = static_cast<uint32_t>(colour);
    if (!IsSystemColour(colour)) return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    const QPalette p = QCoreApplication::instance() ? QApplication::palette() : QPalette();
    switch (c & 0xFF) {
        case 0:  // scroll bars
        case 4:  // menu
        case 15:  // button face
            return p.color(QPalette::Button);
        case 1:   // desktop
        case 12:  // application workspace
            return p.color(QPalette::Dark);
        case 2:  // active caption
        case 13:  // highlight
            return p.color(QPalette::Highlight);
        case 3:  // inactive caption
        case 16:  // button shadow
            return p.color(QPalette::Mid);
        case 5:  // window background
            return p.color(QPalette::Base);
        case 6:  // window frame
        case 21:  // 3D dark shadow
            return p.color(QPalette::Shadow);
        case 7:  // menu text
        case 8:  // window text
            return p.color(QPalette::Text);
        case 9:   // caption text
        case 14:  // highlight text
            return p.color(QPalette::HighlightedText);
        case 10:
        case 11:  // borders
        case 22:  // 3D light
            return p.color(QPalette::Midlight);
        case 17:  // grey text
            return p.color(QPalette::Disabled, QPalette::Text);
        case 18:  // button text
            return p.color(QPalette::ButtonText);
        case 19:  // inactive caption text
            return p.color(QPalette::Disabled, QPalette::WindowText);
        case 20:  // button highlight
            return p.color(QPalette::Light);
        case 23:  // tooltip text
            return p.color(QPalette::ToolTipText);
        case 24:  // tooltip background
            return p.color(QPalette::ToolTipBase);
        default:
            return p.color(QPalette::Window);
    }
}

int32_t FromQColor(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// ---- Message boxes -----------------------------------------------------------------------

int MessageBoxWidthForTitle(const QString& title) {
    const QFont application = QApplication::font();
    QFont bold = application;
    bold.setBold(true);
    QFont desktop(QStringLiteral("Sans"));
    desktop.setPointSizeF(application.pointSizeF());
    desktop.setBold(true);
    int text = 0;
    for (const QFont& f : {QApplication::font("QMdiSubWindowTitleBar"), bold, desktop})
        text = std::max(text, QFontMetrics(f).horizontalAdvance(title));
    // Three buttons, the icon and the two ends, each about as wide as the bar is high.
    const int button = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    int width = text + 5 * button;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    return width;
}

int MessageBoxPresenter::Show(const rt::MessageBoxRequest& request) {
    QMessageBox box;
    // (QMessageBox's modality makes its flags again: they come after it.)
    box.setWindowModality(Qt::ApplicationModal);
    // A title bar with the title, the system menu and the close button,
    // never a minimise or maximise button. The close button answers as
    // Escape does, and every box has an answer for Escape: the button that
    // cancels, the only button, or the one Qt takes for it ("No" of a yes/no
    // box, "Anular" of abort/retry/ignore).
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                       Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    detail::KeepTitleButtons(&box);
    box.setWindowTitle(Q(request.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(detail::ToQtLines(request.prompt));
    switch (request.Icon()) {
        case rt::vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case rt::vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case rt::vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case rt::vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    struct Button {
        const char* text;
        QMessageBox::ButtonRole role;
        int answer;
    };
    std::vector<Button> buttons;
    switch (request.Buttons()) {
        case rt::vbOKCancel:
            buttons = {{"Aceptar", QMessageBox::AcceptRole, rt::vbOK}, {"Cancelar", QMessageBox::RejectRole, rt::vbCancel}};
            break;
        case rt::vbAbortRetryIgnore:
            buttons = {{"&Anular", QMessageBox::RejectRole, rt::vbAbort},
                       {"&Reintentar", QMessageBox::AcceptRole, rt::vbRetry},
                       {"&Omitir", QMessageBox::ActionRole, rt::vbIgnore}};
            break;
        case rt::vbYesNoCancel:
            buttons = {{"&Sí", QMessageBox::YesRole, rt::vbYes},
                       {"&No", QMessageBox::NoRole, rt::vbNo},
                       {"Cancelar", QMessageBox::RejectRole, rt::vbCancel}};
            break;
        case rt::vbYesNo:
            buttons = {{"&Sí", QMessageBox::YesRole, rt::vbYes}, {"&No", QMessageBox::NoRole, rt::vbNo}};
            break;
        case rt::vbRetryCancel:
            buttons = {{"&Reintentar", QMessageBox::AcceptRole, rt::vbRetry},
                       {"Cancelar", QMessageBox::RejectRole, rt::vbCancel}};
            break;
        default:
            buttons = {{"Aceptar", QMessageBox::AcceptRole, rt::vbOK}};
            break;
    }
    std::vector<QAbstractButton*> made;
    for (const Button& b : buttons) made.push_back(box.addButton(QString::fromUtf8(b.text), b.role));
    const size_t def = static_cast<size_t>((request.style >> 8) & 3);
    box.setDefaultButton(qobject_cast<QPushButton*>(made[def < made.size() ? def : 0]));
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].answer == rt::vbCancel || buttons.size() == 1) box.setEscapeButton(made[i]);
    // Qt makes the box as wide as its contents need when it shows, and fixes
    // that size: an empty item as wide as the title needs, laid over the
    // first row, makes the contents need that much. (Widening the box once
    // it shows is undone by the window manager, which placed it already.)
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins inner = grid->contentsMargins(), outer = box.contentsMargins();
        const int room = MessageBoxWidthForTitle(box.windowTitle()) - inner.left() - inner.right() - outer.left() -
                         outer.right();
        grid->addItem(new QSpacerItem(std::max(0, room), 0, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0, 1,
                      grid->columnCount());
    }
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return buttons[i].answer;
    return request.DefaultAnswer();
}

// ---- Diagnostics and the window query ----------------------------------------------------

void FlushDeferredDeletes() {
    if (!QCoreApplication::instance()) return;
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int ModalLoopsEntered() {
    return State().modalLoops;
}

bool TakeScenarioAbort() {
    const bool was = State().scenarioAborted;
    State().scenarioAborted = false;
    return was;
}

void ForceUnload(Form& form) {
    auto keep = std::static_pointer_cast<Form>(form.shared_from_this());
    if (form.Loaded()) form.Teardown();
}

intptr_t TopLevelWindowOf(int32_t processId) {
    if (processId == static_cast<int32_t>(::getpid())) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->parentWidget()) continue;
            const Qt::WindowType type = w->windowType();
            if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool) continue;
            if (w->windowHandle() && w->windowHandle()->transientParent()) continue;
            return static_cast<intptr_t>(w->winId());
        }
        return 0;
    }
    return X11WindowOfProcess(processId);
}

}  // namespace ui::qt
