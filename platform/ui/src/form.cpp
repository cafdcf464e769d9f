/*
 * Runs a form from its first use to its removal. Load builds the Qt window, wraps its named
 * widgets and menu entries as controls and puts the form in the shared list of loaded forms;
 * Teardown takes that apart again, and the same Form object can then load anew. Events of the
 * controls and of the window pass through Dispatch, which marks the form busy and stops exceptions
 * before they reach Qt. Many members call Load themselves, so just reading a caption can build the
 * window and run the Load event. A form released while busy is deleted later, from the event loop.
 */
#include "ui/qt/form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <qdrawutil.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "layer.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/text.h"
#include "ui/qt/application.h"
#include "kinds.h"
#include "ui/qt/usercontrol.h"

namespace ui::qt {

using detail::Q;
using detail::S;
using detail::State;

// ---- Creation and deletion -------------------------------------------------------

namespace detail {
// Sets the mark that Load demands. Load registers the form through shared_from_this, which throws
// for an object that no shared_ptr owns.
void MarkMadeByNew(Form& form) {
    form.madeByNew_ = true;
}
}  // namespace detail

// Runs when the last reference goes, which may happen inside one of the form's own handlers. With
// busy_ at 1, say, it only sets deletePending_; the end of that BusyScope brings the count to 0
// and EndBusy takes over the deletion.
void FormDeleter::operator()(Form* form) const {
    if (form->busy_ > 0) {
        form->deletePending_ = true;
        return;
    }
    delete form;
}

// Counts the calls now running on the form; scopes nest. The end of the outermost one may delete
// the form, so declare it before other locals that touch the form: locals are destroyed in reverse
// order, and the form must outlast them.
struct Form::BusyScope {
    explicit BusyScope(Form* f) : f_(f) { ++f_->busy_; }
    ~BusyScope() { f_->EndBusy(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    Form* f_;
};

// Acts only for the outermost scope of a form already released, and only once: deleteScheduled_
// keeps a later scope from queuing a second deletion.
void Form::EndBusy() {
    if (--busy_ > 0 || !deletePending_ || deleteScheduled_) return;
    // Without an application object there is no event loop to deliver a queued call, so the
    // deletion happens here.
    if (!QCoreApplication::instance()) {
        delete this;
        return;
    }
    // The handler that released the form is still on the stack, inside Qt's
    // delivery of an event to one of the form's widgets: delete it from the
    // event loop instead.
    deleteScheduled_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this] {
            // The form can be busy again when this call arrives, for example when a nested event
            // loop delivers it. The flag is cleared first so that the EndBusy which next reaches
            // zero can queue another deletion.
            deleteScheduled_ = false;
            if (busy_ == 0)
                delete this;
        },
        Qt::QueuedConnection);
}

Form::Form(std::string name) : name_(std::move(name)) {
    DeclareFormMembers();
}

// The list of loaded forms holds a reference, so a registered form gets here only after leaving
// that list. Controls are detached while their widgets still exist. Deleting the sub-window also
// deletes the form's window, which is its child, hence one branch or the other.
Form::~Form() {
    for (auto& c : controls_) c->Detach();
    controls_.clear();
    byObject_.clear();
    if (auto* fw = dynamic_cast<FormWindowBase*>(window_.data())) fw->Disown();
    if (subWindow_)
        delete subWindow_.data();
    else if (window_)
        delete window_.data();
}

int32_t Form::Index() const {
    RaiseUi(err::NotAnArray);
}

// ---- Loading ------------------------------------------------------------------------

namespace {

// Integers go through 64 bits, so an unsigned 4000000000 stays positive. A type without a case of
// its own is handed over as its text.
rt::Variant FromQVariant(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Bool:
            return rt::Variant(v.toBool());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return rt::Variant(static_cast<int64_t>(v.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return rt::Variant(v.toDouble());
        default:
            return rt::Variant(S(v.toString()));
    }
}

// Properties with these prefixes are bookkeeping kept on the widget, not members of a control or
// form, and ApplyLayoutProperties must not try to set them. The test is case-sensitive.
bool IsLayerProperty(const QByteArray& name) {
    return name.startsWith("dpx") || name.startsWith("_q_");
}

}  // namespace

void Form::Load() {
    // A call during Build returns with loaded_ still false, so a caller that needs the window has
    // to test loaded_ afterwards, as Show does.
    if (loaded_ || loading_) return;
    if (!madeByNew_) rt::Raise(rt::err::InvalidCall, "El formulario '" + name_ + "' no se creó con ui::qt::New");
    detail::EnsureRouter();
    BusyScope busy(this);
    loading_ = true;
    try {
        Build();
    } catch (...) {
        loading_ = false;
        // Disposes of a half-built form. As loaded_ is still false, Teardown leaves the list of
        // loaded forms alone, and a later Load starts from nothing.
        Teardown();
        throw;
    }
    // Set before the Load event so that the handler can use controls, show the form or unload it.
    // If it unloads the form, the list's reference goes, but the BusyScope above keeps the object
    // alive for the last line.
    loaded_ = true;
    State().loaded.push_back(std::static_pointer_cast<Form>(shared_from_this()));
    EventArgs args;
    RaiseFormEvent("Load", args, [this] { Form_Load(); });
    loading_ = false;
}

void Form::Build() {
    QWidget* w = CreateWindow();
    // Stored before the checks that can raise, so that the Teardown in Load finds the window and
    // disposes of it.
    window_ = w;
    if (S(w->objectName()) != name_)
        rt::Raise(rt::err::InvalidCall,
                  "El formulario '" + name_ + "' tiene el diseño '" + S(w->objectName()) + "'");
    // A property missing from the layout takes the default, while an explicit false is kept;
    // QVariant alone would read both as false.
    auto flag = [w](const char* p, bool def) {
        const QVariant v = w->property(p);
        return v.isValid() ? v.toBool() : def;
    };
    auto number = [w](const char* p, int def) {
        const QVariant v = w->property(p);
        return v.isValid() ? v.toInt() : def;
    };
    borderStyle_ = number("BorderStyle", 2);
    showInTaskbar_ = flag("ShowInTaskbar", true);
    controlBox_ = flag("ControlBox", true);
    // Border style 2 gets both buttons unless the layout says otherwise; another style gets them
    // only when the layout asks. With BorderStyle 1 and nothing more, both are false.
    minButton_ = flag("MinButton", borderStyle_ == 2);
    maxButton_ = flag("MaxButton", borderStyle_ == 2);
    startUpPosition_ = number("StartUpPosition", 0);
    keyPreview_ = flag("KeyPreview", false);
    mdiChild_ = flag("MDIChild", false);
    windowStateAtLoad_ = number("WindowState", 0);
    tag_ = S(w->property("Tag").toString());
    caption_ = S(w->windowTitle());
    auto* main = qobject_cast<QMainWindow*>(w);
    mdiFrame_ = main && flag("MDIForm", false);
    if (mdiFrame_) {
        auto* area = new QMdiArea(main);
        area->setObjectName(QStringLiteral("dpxMdiArea"));
        area->setBackground(ToQColor(static_cast<int32_t>(0x8000000C)));
        main->setCentralWidget(area);
        mdiArea_ = area;
        // Handlers raised here can unload forms and so change the list of loaded forms. The loops
        // therefore walk a copy whose shared pointers also keep the children alive. sub is null
        // when no child is active, and then only Deactivate is raised.
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [area](QMdiSubWindow* sub) {
            // The child that was active hears Deactivate before the new one Activate.
            std::vector<std::shared_ptr<Form>> children;
            for (const auto& f : State().loaded)
                if (f->subWindow_) children.push_back(f);
            // activeChild_ remembers who last heard Activate, so a repeated signal for the same
            // child raises nothing. Teardown clears it, and a child unloaded by an earlier handler
            // is passed over.
            for (const auto& f : children)
                if (f->activeChild_ && f->subWindow_.data() != sub) {
                    f->activeChild_ = false;
                    EventArgs a;
                    f->RaiseFormEvent("Deactivate", a, [g = f.get()] { g->Form_Deactivate(); });
                }
            // A maximised child that the frame restored while another was
            // active (Qt maximises the child activated after a maximised one
            // and restores that one) is maximised again.
            for (const auto& f : children)
                if (f->keepMaximised_ && f->subWindow_.data() == sub && !sub->isMaximized()) sub->showMaximized();
            // subWindow_ is tested again because a Deactivate handler may have unloaded the child
            // meanwhile. The flag is set before the event, so a signal nested in the handler does
            // not raise Activate twice.
            for (const auto& f : children)
                if (!f->activeChild_ && f->subWindow_ && f->subWindow_.data() == sub) {
                    f->activeChild_ = true;
                    EventArgs a;
                    f->RaiseFormEvent("Activate", a, [g = f.get()] { g->Form_Activate(); });
                }
            FrameTitleChanged(area);
        });
    }
    ApplyWindowFlags();
    WrapTree(w);
    // WrapTree passes over the menu bar, whose entries are actions rather than child widgets, so
    // they are wrapped from here.
    if (main && main->menuWidget())
        if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget())) WrapMenus(bar->actions());
    // Runs once everything is wrapped and before a control is attached, so a clash of names ends
    // the load early.
    CheckNamesUnique();
    for (const auto& c : controls_) c->Attach();
    BuildTabOrder();
    RefreshLabels();
    ApplyLayoutProperties();
    // The child joins the first loaded MDI frame. This form is not in the list yet, so it cannot
    // find itself. With no frame loaded, subWindow_ stays null and OuterWindow falls back to the
    // plain window.
    if (mdiChild_) {
        for (const auto& f : State().loaded)
            if (f->mdiFrame_ && f->mdiArea_) {
                subWindow_ = f->mdiArea_->addSubWindow(w, ChildWindowFlags());
                // QMdiArea makes its sub-windows delete themselves on close. Here the form decides
                // when the window goes, in Teardown or its destructor.
                subWindow_->setAttribute(Qt::WA_DeleteOnClose, false);
                subWindow_->hide();
                break;
            }
    }
}

// The buttons of a title bar, as Windows draws them for the border style:
// with a control box its system menu and close button, and on a fixed single
// or sizable border the minimise and maximise buttons the form asks for (a
// fixed dialog and the tool windows never have them); without a control box
// no button at all.
Qt::WindowFlags Form::TitleButtons() const {
    Qt::WindowFlags flags;
    if (!controlBox_) return flags;
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (borderStyle_ == 1 || borderStyle_ == 2) {
        if (minButton_) flags |= Qt::WindowMinimizeButtonHint;
        if (maxButton_) flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

// CustomizeWindowHint switches off Qt's default title bar buttons, so the child shows just those
// that TitleButtons returns.
Qt::WindowFlags Form::ChildWindowFlags() const {
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | TitleButtons();
}

// The kind of a top-level window. A modal form is a dialog of the program:
// the window manager keeps it above the program's other windows (a window
// it types as a helper included).
Qt::WindowType Form::TopLevelType() const {
    // The tool kinds are tested first: a form with BorderStyle 3 and ShowInTaskbar false is a
    // Tool, even when modal. modalDepth_ counts here, so Show raises it before it asks for the
    // kind.
    if (!showInTaskbar_ || borderStyle_ == 4 || borderStyle_ == 5) return Qt::Tool;
    if (borderStyle_ == 3 || modalDepth_ > 0) return Qt::Dialog;
    return Qt::Window;
}

// setWindowFlags hides a window that is showing. A caller that changes a visible window has to
// show it again, as SetCaptionText does.
void Form::ApplyWindowFlags() {
    QWidget* w = window_;
    if (mdiChild_) return;  // its sub-window takes ChildWindowFlags when it is made
    Qt::WindowFlags flags = TopLevelType();
    if (borderStyle_ == 0) {
        flags |= Qt::FramelessWindowHint;
    } else if (HasCaptionBar()) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | TitleButtons();
    } else {
        // A border without a caption bar: the window manager draws no title,
        // so the border is the window's own.
        flags |= Qt::FramelessWindowHint;
    }
    w->setWindowFlags(flags);
    detail::KeepTitleButtons(w);
    // Pins the window at its present size. MoveTwips has to use setFixedSize as well to change it
    // later.
    if (IsFixedBorder()) w->setFixedSize(w->size());
    ApplyOwnBorder();
}

// A window without control box, without minimise and maximise buttons and
// with an empty caption has no caption bar, only its border.
bool Form::HasCaptionBar() const {
    return borderStyle_ != 0 && (controlBox_ || minButton_ || maxButton_ || !caption_.empty());
}

namespace {

// The raised border of a window the window manager draws without frame:
// drawn over the edge of the window, above its controls, letting the mouse
// through to them.
class OwnBorder : public QWidget {
  public:
    explicit OwnBorder(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("dpxBorde"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
    }

  protected:
    // Only watches: returning false lets the window handle its events as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent()) {
            if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
            // A control loaded at run time comes above the border: it goes on top again.
            if (event->type() == QEvent::ChildAdded) raise();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        qDrawWinPanel(&p, rect(), palette(), false);
    }
};

}  // namespace

// Brings the border in line with the present caption state and can be called repeatedly: it adds
// one only when missing and removes one only when unwanted.
void Form::ApplyOwnBorder() {
    // (OwnBorder has no meta-object of its own: it is found by its name.)
    QWidget* border = window_->findChild<QWidget*>(QStringLiteral("dpxBorde"), Qt::FindDirectChildrenOnly);
    const bool wanted = borderStyle_ != 0 && !HasCaptionBar();
    // The window owns the border as its parent, so there is no pointer to keep. A child added this
    // way appears with the next show of the window, which is hidden after setWindowFlags.
    if (wanted && !border) new OwnBorder(window_);
    if (!wanted && border) delete border;
}

bool Form::IsFixedBorder() const {
    return borderStyle_ == 1 || borderStyle_ == 3 || borderStyle_ == 4;
}

// An index of -1 marks a control that belongs to no array; it is forced back to that when the
// split fails, whatever was left in it. byObject_ holds plain pointers into controls_, so the two
// must change together.
void Form::Wrap(QObject* object, bool designTime) {
    const std::string objectName = S(object->objectName());
    std::string name = objectName;
    int32_t index = -1;
    if (!SplitArrayName(objectName, name, index)) index = -1;
    auto control = MakeControl(*this, object, name, index, designTime);
    if (!control) return;
    byObject_[object] = control.get();
    controls_.push_back(std::move(control));
}

// Goes down only into kinds marked as containers, which keeps the inner widgets of compound
// controls from becoming controls. An unnamed container is not wrapped itself, but its named
// children are.
void Form::WrapTree(QWidget* parent) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || qobject_cast<QMenuBar*>(w) || qobject_cast<QMdiArea*>(w)) continue;
        const Kind kind = KindOf(w);
        if (kind.wraps && !w->objectName().isEmpty()) Wrap(w, true);
        if (kind.container) WrapTree(w);
    }
}

// For an entry that opens a submenu the QMenu is wrapped, not its action. Entries without a name
// are skipped, though a submenu under an unnamed title is still walked.
void Form::WrapMenus(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        if (QMenu* menu = a->menu()) {
            if (!menu->objectName().isEmpty()) Wrap(menu, true);
            WrapMenus(menu->actions());
        } else if (!a->objectName().isEmpty()) {
            Wrap(a, true);
        }
    }
}

// Names are compared by folded key. Elements opt(0) and opt(1) share the key "opt" in arrays and
// differ in elements, so they pass; a second opt(1) raises.
void Form::CheckNamesUnique() {
    std::set<std::string> plain, arrays, elements;
    for (const auto& c : controls_) {
        const std::string key = rt::FoldKey(c->Name());
        if (c->IsArrayElement()) {
            arrays.insert(key);
            if (!elements.insert(key + "(" + std::to_string(c->Index()) + ")").second)
                rt::Raise(rt::err::InvalidCall, "El control '" + c->DisplayName() + "' de '" + name_ + "' está repetido");
        } else if (!plain.insert(key).second) {
            rt::Raise(rt::err::InvalidCall, "El control '" + c->Name() + "' de '" + name_ + "' está repetido");
        }
    }
    // Needs the complete sets, since the plain control may come before or after the array of the
    // same name. With "opt" in both, the load fails.
    for (const std::string& k : plain)
        if (arrays.count(k))
            rt::Raise(rt::err::InvalidCall,
                      "El nombre '" + k + "' de '" + name_ + "' es a la vez un control y una matriz de controles");
}

void Form::ApplyLayoutProperties() {
    // Dynamic properties of the layout named as a member set that member.
    for (const auto& c : controls_) {
        QObject* o = c->Object();
        // The list of names is a copy, so a Let that adds dynamic properties to the widget does
        // not disturb the loop. An unknown name fails the load instead of being passed over.
        for (const QByteArray& p : o->dynamicPropertyNames()) {
            if (IsLayerProperty(p) || p == "Tag") continue;
            const std::string member = p.toStdString();
            if (!c->HasMember(member))
                rt::Raise(rt::err::NoSuchMember,
                          "El control '" + c->DisplayName() + "' de '" + name_ + "' no tiene la propiedad '" + member + "'");
            c->Let(member, FromQVariant(o->property(p)));
        }
    }
    // Build has already read these into fields. Sending WindowState or Tag through Let too would
    // repeat that work, and for a read-only member such as BorderStyle there is no setter to call.
    static const std::set<std::string> formOwn = {"BorderStyle", "ShowInTaskbar", "ControlBox", "MinButton",
                                                   "MaxButton",   "StartUpPosition", "KeyPreview", "MDIChild",
                                                   "MDIForm",     "WindowState",   "Tag"};
    for (const QByteArray& p : window_->dynamicPropertyNames()) {
        const std::string member = p.toStdString();
        if (IsLayerProperty(p) || formOwn.count(member)) continue;
        if (!HasMember(member))
            rt::Raise(rt::err::NoSuchMember, "El formulario '" + name_ + "' no tiene la propiedad '" + member + "'");
        Let(member, FromQVariant(window_->property(p)));
    }
}

// ---- Showing, hiding, unloading --------------------------------------------------------

QWidget* Form::OuterWindow() const {
    // An MDI child is shown, hidden and moved by its sub-window, so callers use this rather than
    // window_. The result is null while the form is not loaded.
    if (subWindow_) return subWindow_.data();
    return window_.data();
}

void Form::Show(int style) {
    Load();
    // The Load handler may have unloaded the form, in which case there is nothing to show.
    if (!loaded_) return;
    if (style == vbModal) {
        // A form on screen without being modal cannot become modal. One that is already modal
        // passes and runs a further loop, which modalDepth_ counts.
        if (OuterWindow()->isVisible() && modalDepth_ == 0) RaiseUi(err::FormAlreadyShown);
        BusyScope busy(this);
        // Raised before MatchWindowType, because TopLevelType gives a dialog only when the depth
        // is above zero.
        ++modalDepth_;
        // Runs on any way out, exceptions included. Only the outermost modal Show removes the
        // modality, and window_ is null by then if the form was unloaded meanwhile. It is declared
        // after the BusyScope, so the form still exists here.
        struct Depth {
            Form* f;
            ~Depth() {
                if (--f->modalDepth_ == 0 && f->window_) f->window_->setWindowModality(Qt::NonModal);
            }
        } depth{this};
        MatchWindowType();
        // Has to come before the showing: Qt ignores a change of modality on a visible window
        // until it is hidden and shown again.
        window_->setWindowModality(Qt::ApplicationModal);
        ShowWindow();
        RunModal();
        return;
    }
    MatchWindowType();
    ShowWindow();
}

// A hidden window takes the kind its showing asks for (new flags would hide
// a shown one).
void Form::MatchWindowType() {
    if (!mdiChild_ && !window_->isVisible() && window_->windowType() != TopLevelType()) ApplyWindowFlags();
}

void Form::ShowWindow() {
    QWidget* outer = OuterWindow();
    const bool first = !shownOnce_;
    // Stays set until Teardown, so start position, initial window state and first focus are
    // applied once per load and not again after Hide and Show.
    shownOnce_ = true;
    // The control that takes the focus when the form first shows gets its
    // GotFocus (the window's activation is no change of focus otherwise).
    if (first) firstFocusPending_ = true;
    if (first && !mdiChild_) {
        if (startUpPosition_ == 2 || startUpPosition_ == 1) CenterOnScreen();
    }
    // A child that starts maximised is maximised at later showings too, until WindowState is set
    // to another value. A top-level form uses its starting state only the first time.
    if (first && mdiChild_) keepMaximised_ = windowStateAtLoad_ == 2;
    if ((first && windowStateAtLoad_ == 2) || keepMaximised_)
        outer->showMaximized();
    else if (first && windowStateAtLoad_ == 1)
        outer->showMinimized();
    else
        outer->show();
    if (subWindow_) {
        // The form's window has a visibility of its own inside the sub-window, so it is shown as
        // well.
        window_->show();
        if (auto* area = subWindow_->mdiArea()) area->setActiveSubWindow(subWindow_);
    } else {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) outer->raise();
        outer->activateWindow();
        QApplication::setActiveWindow(outer);
    }
    // The control first in the tab order takes the focus, unless code gave it
    // to another while the form loaded.
    if (first && !focusRequested_) FocusFirst();
}

// Returns when the form is hidden or unloaded. A modalRunner in the shared state takes the place
// of the event loop and drives the form itself.
void Form::RunModal() {
    auto& st = State();
    if (st.modalRunner) {
        // Whatever the runner does, even when it fails the test and leaves,
        // the form does not stay shown.
        struct Finish {
            // Unloads a form the runner left visible, also when the runner throws. If a handler
            // refuses the unload, Teardown removes the form without asking.
            Form* f;
            ~Finish() {
                if (f->loaded_ && f->OuterWindow() && f->OuterWindow()->isVisible() && !f->DoUnload(vbFormCode))
                    f->Teardown();
            }
        } finish{this};
        // Called through a copy, so the runner stays valid even if the shared one is replaced
        // while it runs.
        auto runner = st.modalRunner;
        runner(*this);
        return;
    }
    QEventLoop loop;
    // The list points to a loop on this stack frame, so the entry must be removed again before
    // returning. One form can have several loops here when modal Shows are nested.
    modalLoops_.push_back(&loop);
    ++st.modalLoops;
    loop.exec(QEventLoop::DialogExec);
    modalLoops_.erase(std::remove(modalLoops_.begin(), modalLoops_.end(), &loop), modalLoops_.end());
}

void Form::EndModal() {
    // exit only marks a loop as finished. Its exec returns once the handlers and the loops started
    // inside it have unwound, so the modal Show does not return from within this call.
    for (QEventLoop* loop : modalLoops_) loop->exit();
}

// The form stays loaded with its controls and their values. Ending the modal loops makes a modal
// Show return to its caller.
void Form::Hide() {
    if (!loaded_) return;
    if (QWidget* outer = OuterWindow()) outer->hide();
    EndModal();
}

bool Form::Unload() {
    return DoUnload(vbFormCode);
}

void FormWindowBase::CloseRequested() {
    // A child window without a control box has no way to be closed by the
    // user (no close button, no system menu and so no Ctrl+F4): it goes only
    // when the program unloads it, or with its frame.
    if (form_ && form_->mdiChild_ && !form_->controlBox_) return;
    if (form_) form_->DoUnload(vbFormControlMenu);
}

void FormWindowBase::Resized() {
    if (form_) form_->WindowResized();
}

void FormWindowBase::ActivationChanged(bool active) {
    // MDI children are left out because the frame raises their Activate and Deactivate from
    // subWindowActivated; otherwise they could hear them twice.
    if (!form_ || !form_->loaded_ || form_->subWindow_) return;
    EventArgs a;
    Form* f = form_;
    if (active)
        f->RaiseFormEvent("Activate", a, [f] { f->Form_Activate(); });
    else
        f->RaiseFormEvent("Deactivate", a, [f] { f->Form_Deactivate(); });
}

void Form::WindowResized() {
    // Resizes that Qt reports while the form loads are not passed on. One made by MoveTwips is,
    // even from the Load handler, because it sets resizeByCode_ for that moment.
    if (!loaded_ || (loading_ && !resizeByCode_)) return;
    EventArgs a;
    RaiseFormEvent("Resize", a, [this] { Form_Resize(); });
}

// The frame's title shows the caption of its active child while that child
// is maximised: "Frame - [Child]". Qt writes it only while it shows the
// child's buttons in the menu bar, so for a child without any the frame
// writes it, and its own caption again once no child is maximised.
void Form::RefreshFrameTitle() {
    if (!mdiFrame_ || !window_ || !mdiArea_) return;
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    if (!sub || !sub->isMaximized()) {
        window_->setWindowTitle(Q(caption_));
        return;
    }
    const Qt::WindowFlags buttons = Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    // With any of these buttons Qt composes the frame's title itself, and writing it here as well
    // would interfere.
    if (sub->windowFlags() & buttons) return;
    const QString child = sub->widget() ? sub->widget()->windowTitle() : QString();
    window_->setWindowTitle(child.isEmpty() ? Q(caption_) : Q(caption_) + QStringLiteral(" - [") + child + QStringLiteral("]"));
}

void Form::FrameTitleChanged(const QMdiArea* area) {
    for (const auto& f : State().loaded)
        if (f->mdiFrame_ && f->mdiArea_ == area) f->RefreshFrameTitle();
}

// The pointers hold no reference. DoUnload turns them into shared ones before it runs a handler
// that could release a child.
std::vector<Form*> Form::MdiChildren() const {
    std::vector<Form*> children;
    if (!mdiArea_) return children;
    for (const auto& f : State().loaded)
        if (f->subWindow_ && f->subWindow_->mdiArea() == mdiArea_) children.push_back(f.get());
    return children;
}

// The cancel value travels in values[0]: the virtual handler's result is written back, and the
// handlers registered with On then see it and may change it. A result of 0 lets the unload go on.
// If Form_QueryUnload throws, Dispatch reports it and values[0] is still 0.
bool Form::QueryUnload(int mode) {
    EventArgs a;
    a.values = {rt::Variant(int16_t(0)), rt::Variant(int16_t(mode))};
    RaiseFormEvent("QueryUnload", a, [this, &a, mode] {
        int cancel = a.values[0].ToInt();
        Form_QueryUnload(cancel, mode);
        a.values[0] = rt::Variant(static_cast<int16_t>(cancel));
    });
    return a.values[0].ToInt() == 0;
}

// Works as QueryUnload does, with cancel as its single argument. It is the last chance to refuse:
// when it returns true, DoUnload goes straight to Teardown.
bool Form::UnloadEvent() {
    EventArgs a;
    a.values = {rt::Variant(int16_t(0))};
    RaiseFormEvent("Unload", a, [this, &a] {
        int cancel = a.values[0].ToInt();
        Form_Unload(cancel);
        a.values[0] = rt::Variant(static_cast<int16_t>(cancel));
    });
    return a.values[0].ToInt() == 0;
}

bool Form::DoUnload(int mode) {
    if (!loaded_) return true;
    // A handler that unloads its own form again while it is being asked gets false here, which
    // prevents endless recursion.
    if (unloading_) return false;
    BusyScope busy(this);
    unloading_ = true;
    // Clears the flag on each way out, a refusal included, so a refused form can be unloaded
    // later.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{unloading_};
    // These references keep the children's objects alive through their handlers and Teardown,
    // which drops the list's own reference.
    std::vector<std::shared_ptr<Form>> children;
    for (Form* c : MdiChildren()) children.push_back(std::static_pointer_cast<Form>(c->shared_from_this()));
    // An MDI frame asks its children first, then itself; then its children
    // unload, then itself.
    for (const auto& c : children) {
        BusyScope childBusy(c.get());
        if (!c->QueryUnload(vbFormMDIForm)) return false;
    }
    if (!QueryUnload(mode)) return false;
    // A refusal at this stage does not bring back what has gone. With three children, if the
    // second cancels its Unload, the first is already unloaded while the second, the third and the
    // frame remain.
    for (const auto& c : children) {
        BusyScope childBusy(c.get());
        // A handler that ran earlier may have unloaded this child already.
        if (!c->loaded_) continue;
        if (!c->UnloadEvent()) return false;
        c->Teardown();
    }
    if (!UnloadEvent()) return false;
    Teardown();
    return true;
}

// Takes the form apart without raising QueryUnload or Unload, whether it was fully loaded or
// failed in Build. Callers hold a BusyScope, so dropping the final reference at the end only marks
// the form for deletion.
void Form::Teardown() {
    const bool was = loaded_;
    loaded_ = false;
    EndModal();
    for (auto& c : controls_) c->Detach();
    controls_.clear();
    byObject_.clear();
    tabOrder_.clear();
    focusRequested_ = false;
    // The window's tie to the form is cut before the window is hidden and left to Qt for deletion.
    if (auto* fw = dynamic_cast<FormWindowBase*>(window_.data())) fw->Disown();
    if (subWindow_) {
        // A QPointer turns null if the area is destroyed during the steps below, so each later use
        // tests it again.
        QPointer<QMdiArea> area = subWindow_->mdiArea();
        subWindow_->hide();
        if (area) area->removeSubWindow(subWindow_);
        // Deletion is deferred because an event of this very window, such as its close request,
        // may still be being delivered.
        subWindow_->deleteLater();
        if (window_) window_->deleteLater();
        // Comes after the removal, so the frame's title no longer counts this child as the active
        // one.
        if (area) FrameTitleChanged(area);
    } else if (window_) {
        window_->hide();
        window_->deleteLater();
    }
    // From here the fields are reset to what the next Load and first showing expect.
    window_ = nullptr;
    subWindow_ = nullptr;
    mdiArea_ = nullptr;
    place_ = TwipsPlace{};
    shownOnce_ = false;
    keepMaximised_ = false;
    firstFocusPending_ = false;
    activeChild_ = false;
    if (was) {
        auto& loaded = State().loaded;
        // Drops the layer's reference last: it may be the final one.
        std::shared_ptr<Form> keep;
        // The reference is moved out before the entry is erased, so the list is already consistent
        // when releasing it runs the deleter.
        for (auto it = loaded.begin(); it != loaded.end(); ++it)
            if (it->get() == this) {
                keep = std::move(*it);
                loaded.erase(it);
                break;
            }
        keep.reset();
    }
}

// ---- Events ---------------------------------------------------------------------------

namespace {
void ShowHandlerError(std::exception_ptr e) {
    const rt::ErrInfo info = rt::CurrentError(e);
    rt::MsgBox("Se ha producido el error '" + std::to_string(info.number) + "' en tiempo de ejecución:\r\n\r\n" +
                   info.description,
               rt::vbCritical);
}
}  // namespace

// Several handlers can share a key. They belong to the Form object and not to its window, so they
// survive an unload and serve again after the next Load.
void Form::On(std::string_view control, std::string_view event, EventHandler handler) {
    handlers_.emplace(HandlerKey(control, event), std::move(handler));
}

// Registration goes by name. For an element of a control array the index is not part of the key,
// so the handler hears that event from the other elements too. An object that is not wrapped
// raises an error.
Events Form::On(const QObject* object) {
    if (object == window_.data()) return Events(*this, "Form");
    return Events(*this, Wrapper(object).Name());
}

// An exception ends the event: handlers still waiting in fn do not run, and the program goes on
// after the message. ScenarioAbort is only recorded, without a message, and must be caught before
// the general case.
void Form::Dispatch(const std::function<void()>& fn) {
    BusyScope busy(this);
    try {
        fn();
    } catch (const ScenarioAbort&) {
        State().scenarioAborted = true;
    } catch (...) {
        ShowHandlerError(std::current_exception());
    }
}

// Called before the handlers run, so the tap also records events that nobody handles. An index of
// -1 stands for a form or a control outside any array.
void Form::Tap(const std::string& control, int32_t index, std::string_view event) {
    if (auto& tap = State().eventTap) tap(EventRecord{name_, control, index, std::string(event)});
}

// The handlers are copied first because one of them may register another through On. The new one
// is heard from the next event.
void Form::CallHandlers(const std::string& key, EventArgs& args) {
    auto range = handlers_.equal_range(key);
    std::vector<EventHandler> list;
    for (auto it = range.first; it != range.second; ++it) list.push_back(it->second);
    for (auto& h : list) h(args);
}

void Form::RaiseEvent(ui::qt::Control& source, std::string_view event, EventArgs& args) {
    Tap(source.Name(), source.IsArrayElement() ? source.Index() : -1, event);
    // Built before the handlers run, as one of them may unload the control that raised the event.
    const std::string key = HandlerKey(source.Name(), event);
    Dispatch([&] { CallHandlers(key, args); });
}

// The virtual handler of the form class runs first, then those registered under "Form", then those
// under the form's own name; all work on the same args, so later ones see earlier changes.
void Form::RaiseFormEvent(std::string_view event, EventArgs& args, const std::function<void()>& handler) {
    Tap(name_, -1, event);
    args.source = this;
    args.index = -1;
    Dispatch([&] {
        handler();
        CallHandlers(HandlerKey("Form", event), args);
        // For a form whose name folds to "form" both keys are equal, and its handlers would
        // otherwise run twice.
        if (rt::FoldKey(name_) != "form") CallHandlers(HandlerKey(name_, event), args);
    });
}

// ---- Controls ------------------------------------------------------------------------

ui::qt::Control* Form::ControlOf(const QObject* object) {
    // Climbs from the widget to the nearest wrapped ancestor, so focus inside a compound control
    // yields that control. The climb ends at the form's window, and null means the object belongs
    // to no control.
    for (const QObject* o = object; o; o = o->parent()) {
        auto it = byObject_.find(o);
        if (it != byObject_.end()) return it->second;
        if (o == window_.data()) break;
    }
    return nullptr;
}

// Unlike ControlOf, accepts only the wrapped object itself and raises when there is none.
ui::qt::Control& Form::Wrapper(const QObject* object) {
    auto it = byObject_.find(object);
    if (it == byObject_.end())
        RaiseUi(err::ControlNotFound, object ? S(object->objectName()) : std::string());
    return *it->second;
}

std::vector<ControlRef> Form::Controls() {
    return {controls_.begin(), controls_.end()};
}

// Loads the form when needed. An array's name without an index is an error, even when the array
// has a single element.
std::shared_ptr<ui::qt::Control> Form::Find(std::string_view name) {
    if (!loaded_) Load();
    const std::string key = rt::FoldKey(name);
    std::shared_ptr<ui::qt::Control> found;
    for (const auto& c : controls_)
        if (rt::FoldKey(c->Name()) == key) {
            if (c->IsArrayElement()) RaiseUi(err::NotAnArray);
            return c;
        }
    RaiseUi(err::ControlNotFound, name);
}

// Tells two failures apart: a known array without this index gives the missing element error, an
// unknown name the control not found error.
std::shared_ptr<ui::qt::Control> Form::Find(std::string_view name, int32_t index) {
    if (!loaded_) Load();
    const std::string key = rt::FoldKey(name);
    bool array = false;
    for (const auto& c : controls_)
        if (rt::FoldKey(c->Name()) == key) {
            if (!c->IsArrayElement()) RaiseUi(err::NotAnArray);
            array = true;
            if (c->Index() == index) return c;
        }
    if (array) RaiseUi(err::ControlArrayElementMissing, std::to_string(index));
    RaiseUi(err::ControlNotFound, name);
}

ControlRef Form::Control(std::string_view name) {
    return Find(name);
}

ControlRef Form::Control(std::string_view name, int32_t index) {
    return Find(name, index);
}

// Only asks, so it does not load the form: an unloaded one has no controls. A negative index asks
// for a control that is not in an array.
bool Form::HasControl(std::string_view name, int32_t index) {
    if (!loaded_) return false;
    const std::string key = rt::FoldKey(name);
    for (const auto& c : controls_)
        if (rt::FoldKey(c->Name()) == key) {
            if (index < 0) return !c->IsArrayElement();
            if (c->IsArrayElement() && c->Index() == index) return true;
        }
    return false;
}

ControlRef Form::LoadElement(std::string_view arrayName, int32_t index) {
    if (!loaded_) Load();
    if (index < 0 || index > 32767) RaiseUi(err::ControlArrayElementMissing, std::to_string(index));
    const std::string key = rt::FoldKey(arrayName);
    std::shared_ptr<ui::qt::Control> model;
    for (const auto& c : controls_)
        if (rt::FoldKey(c->Name()) == key) {
            if (!c->IsArrayElement()) RaiseUi(err::NotAnArray);
            if (c->Index() == index) RaiseUi(err::ObjectAlreadyLoaded);
            // The element with the lowest index serves as the model. With elements 0, 2 and 5
            // loaded, asking for 3 copies element 0, whatever their order in the list.
            if (!model || c->Index() < model->Index()) model = c;
        }
    if (!model) RaiseUi(err::ControlNotFound, arrayName);
    QObject* copy = CloneWidget(model->Object());
    if (!copy) rt::Raise(rt::err::InvalidCall);
    copy->setObjectName(Q(model->Name() + "_" + std::to_string(index)));
    // The false marks the control as made at run time, which is what later allows UnloadElement to
    // remove it.
    auto control = MakeControl(*this, copy, model->Name(), index, false);
    byObject_[copy] = control.get();
    controls_.push_back(control);
    // Added at the end of the tab order before ApplyTabOrder passes that order on to Qt. The
    // model's state is copied after Attach, onto a control that is already in place.
    tabOrder_.push_back(control.get());
    control->Attach();
    ApplyTabOrder();
    CopyControlState(*model, *control);
    // A new element starts hidden, even if its model is visible; the program shows it when it is
    // ready.
    if (auto* w = qobject_cast<QWidget*>(copy)) w->hide();
    return control;
}

// The local reference keeps the control alive while it leaves the maps and lists. Its widget is
// deleted from the event loop, since the call may come from that widget's own event.
void Form::UnloadElement(std::string_view arrayName, int32_t index) {
    auto c = Find(arrayName, index);
    if (c->DesignTime()) RaiseUi(err::CannotUnloadDesignControl);
    QObject* o = c->Object();
    c->Detach();
    byObject_.erase(o);
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), c.get()), tabOrder_.end());
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (auto* w = qobject_cast<QWidget*>(o)) w->hide();
    if (o) o->deleteLater();
}

void Form::BuildTabOrder() {
    // The focus chain of the layout (uic applied its tab stops) gives the
    // first order; TabIndex keeps it from then on, also for the controls that
    // never take the focus, which Qt cannot place.
    tabOrder_.clear();
    if (!window_) return;
    QWidget* w = window_->nextInFocusChain();
    // Bounds the walk in case the chain does not lead back to the form's window.
    int guard = 0;
    while (w && w != window_.data() && guard++ < 100000) {
        auto it = byObject_.find(w);
        if (it != byObject_.end() && std::find(tabOrder_.begin(), tabOrder_.end(), it->second) == tabOrder_.end())
            tabOrder_.push_back(it->second);
        w = w->nextInFocusChain();
    }
    // Controls with a widget that the chain did not reach go to the end, so they have a TabIndex
    // too. Those without a widget get no place.
    for (const auto& c : controls_)
        if (c->Widget() && std::find(tabOrder_.begin(), tabOrder_.end(), c.get()) == tabOrder_.end())
            tabOrder_.push_back(c.get());
}

// Links neighbours pair by pair, leaving out widgets that take no focus. For A, a label and B, the
// single call is setTabOrder(A, B); the label keeps its place in tabOrder_ alone.
void Form::ApplyTabOrder() {
    QWidget* previous = nullptr;
    for (ui::qt::Control* c : tabOrder_) {
        QWidget* w = c->Widget();
        if (!w || w->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    RefreshLabels();
}

// Looks only after the control and does not wrap round, so the last one gives null. A widget with
// a focus proxy and a user control count although their own policy may be NoFocus. Disabled or
// hidden widgets are not left out.
QWidget* Form::NextFocusable(const ui::qt::Control& control) {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    if (it == tabOrder_.end()) return nullptr;
    for (++it; it != tabOrder_.end(); ++it) {
        QWidget* w = (*it)->Widget();
        if (!w) continue;
        if (dynamic_cast<Label*>(*it) || dynamic_cast<Frame*>(*it)) continue;
        if (w->focusPolicy() != Qt::NoFocus || w->focusProxy() || dynamic_cast<UserControl*>(w)) return w;
    }
    return nullptr;
}

void Form::RefreshLabels() {
    for (const auto& c : controls_)
        if (auto* l = dynamic_cast<Label*>(c.get()); l && l->Alive()) l->ApplyCaption();
}

// A control outside the tab order also reports 0, the same as the first one in it.
int Form::TabIndexOf(const ui::qt::Control& control) {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    return it == tabOrder_.end() ? 0 : static_cast<int>(it - tabOrder_.begin());
}

void Form::SetTabIndex(ui::qt::Control& control, int index) {
    if (index < 0 || index > 32767) RaiseUi(err::InvalidPropertyValue);
    // Taken out first, so the index counts places without the control. In A, B, C, D, moving A to
    // 2 leaves B, C, D and gives B, C, A, D. An index beyond the end, such as 50, puts it last.
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), &control), tabOrder_.end());
    tabOrder_.insert(tabOrder_.begin() + std::min<size_t>(static_cast<size_t>(index), tabOrder_.size()), &control);
    ApplyTabOrder();
}

// Must run after the window is shown, because isVisible is false for widgets of a hidden window. A
// target that takes focus only by click is passed over.
void Form::FocusFirst() {
    for (ui::qt::Control* c : tabOrder_) {
        QWidget* w = c->Widget();
        if (!w || !w->isEnabled() || !w->isVisible()) continue;
        // A control made of others (a user control) takes the focus in the
        // widget its focus goes to.
        QWidget* target = w;
        if (auto* u = dynamic_cast<UserControl*>(w))
            target = u->FocusTarget(Qt::TabFocus);
        else
            while (target->focusProxy()) target = target->focusProxy();
        if (target && (target->focusPolicy() & Qt::TabFocus) && target->isEnabled() && target->isVisible()) {
            target->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// A disabled or hidden button does not count, so the result can change while the form runs. If
// several qualify, the first in the order of controls_ wins.
CommandButton* Form::DefaultButton() {
    for (const auto& c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->IsDefault() && b->Widget() &&
                                                              b->Widget()->isEnabled() && b->Widget()->isVisible())
            return b;
    return nullptr;
}

CommandButton* Form::CancelButton() {
    for (const auto& c : controls_)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->IsCancel() && b->Widget() &&
                                                              b->Widget()->isEnabled() && b->Widget()->isVisible())
            return b;
    return nullptr;
}

// ---- Geometry --------------------------------------------------------------------------

void Form::FrameMargins(int& dx, int& dy) const {
    // A sub-window is measured, while a top-level window uses fixed margins whatever the window
    // manager draws. A sizable form (style 2) with a 400 by 300 client area thus counts as 408 by
    // 327.
    if (subWindow_ && window_) {
        dx = subWindow_->width() - window_->width();
        dy = subWindow_->height() - window_->height();
        return;
    }
    switch (borderStyle_) {
        case 0:
            dx = dy = 0;
            break;
        case 1:
        case 3:
            dx = 6;
            dy = 25;
            break;
        case 4:
            dx = 6;
            dy = 21;
            break;
        case 5:
            dx = 8;
            dy = 23;
            break;
        default:
            dx = 8;
            dy = 27;
            break;
    }
    // Without a caption bar the height has just the border: style 2 then adds 8 and 8. The
    // frameless style keeps 0 and 0.
    if (!HasCaptionBar()) dy = dx;
}

QRect Form::OuterPixels() {
    Load();
    if (subWindow_) return subWindow_->geometry();
    int dx = 0, dy = 0;
    FrameMargins(dx, dy);
    // pos includes the window's frame but size does not, hence the margins are added to the size
    // alone.
    return QRect(window_->pos(), window_->size() + QSize(dx, dy));
}

// Sides are 0 left, 1 top, 2 width and 3 height. place_ receives the present pixels and holds the
// twips MoveTwips last remembered.
double Form::OuterTwips(int side) {
    return place_.Side(OuterPixels(), side);
}
double Form::LeftTwips() {
    return OuterTwips(0);
}
double Form::TopTwips() {
    return OuterTwips(1);
}
double Form::WidthTwips() {
    return OuterTwips(2);
}
double Form::HeightTwips() {
    return OuterTwips(3);
}

void Form::MoveTwips(double left, double top, double width, double height) {
    Load();
    const QRect px = TwipsPlace::Pixels(left, top, width, height);
    const QRect before = OuterPixels();
    if (subWindow_) {
        subWindow_->setGeometry(px);
    } else {
        int dx = 0, dy = 0;
        FrameMargins(dx, dy);
        // The request is for the outer size, so the margins come off: 408 by 327 pixels in style 2
        // give a client area of 400 by 300. A width of 5 would be negative and becomes 0.
        const QSize client(std::max(0, px.width() - dx), std::max(0, px.height() - dy));
        window_->move(px.topLeft());
        // resize cannot go past the limits that setFixedSize has placed on such a window, so those
        // limits are moved instead.
        if (IsFixedBorder())
            window_->setFixedSize(client);
        else
            window_->resize(client);
    }
    const QRect after = OuterPixels();
    // Read back and not taken from px, because the window may not have reached the size asked for.
    place_.Remember(after, left, top, width, height);
    // Qt tells a hidden window of its new size only when it is shown; the
    // original raised Resize at once.
    if (after.size() != before.size() && !window_->isVisible()) {
        resizeByCode_ = true;
        WindowResized();
        resizeByCode_ = false;
    }
}

// Measures the client area only, without the margins that WidthTwips includes.
double Form::ScaleWidthTwips() {
    Load();
    return PixelsToTwips(window_->width());
}

double Form::ScaleHeightTwips() {
    Load();
    return PixelsToTwips(window_->height());
}

void Form::CenterOnScreen() {
    // Uses the outer size, so the frame is centred and not just the client area. On a screen 15360
    // twips wide a form of 6000 goes to 4680.
    const double w = WidthTwips(), h = HeightTwips();
    MoveTwips((Screen::Width() - w) / 2, (Screen::Height() - h) / 2, w, h);
}

std::string Form::CaptionText() const {
    return caption_;
}

void Form::SetCaptionText(const std::string& caption) {
    // Has to come first: Build reads the caption from the layout's window title and would
    // overwrite the new one.
    Load();
    const bool bar = HasCaptionBar();
    caption_ = caption;
    window_->setWindowTitle(Q(caption));
    if (mdiFrame_) RefreshFrameTitle();
    if (subWindow_) FrameTitleChanged(subWindow_->mdiArea());
    // An MDI child takes its title bar from its sub-window. Otherwise flags change only when the
    // caption decides about the bar: with no control box and no buttons, going from empty to "A"
    // adds one.
    if (mdiChild_ || bar == HasCaptionBar()) return;
    // The caption bar comes or goes with the caption; new flags hide a window.
    const bool shown = window_->isVisible();
    ApplyWindowFlags();
    if (shown) window_->show();
}

// ---- Members by name --------------------------------------------------------------------

rt::Variant Form::Get(std::string_view member, const Args& index) {
    // Members declared for the particular form are looked up first and hide built-in ones of the
    // same name; Let and Call follow the same order.
    if (declared_.Has(member)) return declared_.Get(member, index);
    return own_.Get(member, index);
}

void Form::Let(std::string_view member, const rt::Variant& value, const Args& index) {
    if (declared_.Has(member)) return declared_.Let(member, value, index);
    own_.Let(member, value, index);
}

rt::Variant Form::Call(std::string_view method, const Args& args) {
    if (declared_.Has(method)) return declared_.Call(method, args);
    return own_.Call(method, args);
}

bool Form::HasMember(std::string_view member) const {
    return declared_.Has(member) || own_.Has(member);
}

// Runs in the constructor, when there is no window. The lambdas therefore work later, and those
// that need the window call Load first.
void Form::DeclareFormMembers() {
    Members& m = own_;
    auto single = [](double v) { return rt::Variant(static_cast<float>(v)); };
    m.Simple("Name", [this] { return rt::Variant(name_); });
    m.Simple(
        "Caption",
        [this] {
            Load();
            return rt::Variant(caption_);
        },
        [this](const rt::Variant& v) { SetCaptionText(v.ToStr()); });
    detail::DeclarePlacement(
        m, [this](double l, double t, double w, double h) { MoveTwips(l, t, w, h); },
        [this](int i) { return OuterTwips(i); });
    m.Simple("ScaleWidth", [this, single] { return single(ScaleWidthTwips()); });
    m.Simple("ScaleHeight", [this, single] { return single(ScaleHeightTwips()); });
    // Reading it does not load the form: an unloaded one is simply not visible. Setting True loads
    // and shows it without a modal loop, and setting False leaves an unloaded form unloaded.
    m.Simple(
        "Visible", [this] { return rt::Variant(loaded_ && OuterWindow() && OuterWindow()->isVisible()); },
        [this](const rt::Variant& v) {
            if (v.ToBool())
                Show(vbModeless);
            else
                Hide();
        });
    m.Simple(
        "Enabled",
        [this] {
            Load();
            // Tells whether the form itself was disabled. isEnabled would also be false when just
            // a parent, such as the MDI frame, is disabled.
            return rt::Variant(!window_->testAttribute(Qt::WA_ForceDisabled));
        },
        [this](const rt::Variant& v) {
            Load();
            window_->setEnabled(v.ToBool());
        });
    m.Simple(
        "Tag", [this] { return rt::Variant(tag_); }, [this](const rt::Variant& v) { tag_ = v.ToStr(); });
    m.Simple(
        "KeyPreview", [this] { return rt::Variant(keyPreview_); },
        [this](const rt::Variant& v) { keyPreview_ = v.ToBool(); });
    m.Simple("MDIChild", [this] {
        Load();
        return rt::Variant(mdiChild_);
    });
    m.Simple("BorderStyle", [this] {
        Load();
        return rt::Variant(static_cast<int16_t>(borderStyle_));
    });
    m.Simple(
        "WindowState",
        [this] {
            Load();
            const Qt::WindowStates s = OuterWindow()->windowState();
            // Qt can hold both states at once for a minimised window that returns to maximised;
            // minimised is tested first, so that gives 1.
            return rt::Variant(static_cast<int16_t>(s & Qt::WindowMinimized ? 1 : s & Qt::WindowMaximized ? 2 : 0));
        },
        [this](const rt::Variant& v) {
            Load();
            const int s = v.ToInt();
            if (s < 0 || s > 2) RaiseUi(err::InvalidPropertyValue);
            if (mdiChild_ && shownOnce_) keepMaximised_ = s == 2;
            // While the window is hidden the state is only noted, and ShowWindow applies it at the
            // first showing.
            if (!OuterWindow()->isVisible()) {
                windowStateAtLoad_ = s;
                return;
            }
            OuterWindow()->setWindowState(s == 1 ? Qt::WindowMinimized : s == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
        });
    m.Simple(
        "BackColor",
        [this] {
            Load();
            // Until code sets a colour, the one in the window's palette is reported.
            return rt::Variant(backSet_ ? back_ : FromQColor(window_->palette().color(QPalette::Window)));
        },
        [this](const rt::Variant& v) {
            Load();
            back_ = v.ToLng();
            backSet_ = true;
            QPalette p = window_->palette();
            p.setColor(QPalette::Window, ToQColor(back_));
            window_->setPalette(p);
            window_->setAutoFillBackground(true);
            // The MDI area covers the frame's client area and paints a background of its own, so
            // it needs the colour too.
            if (mdiArea_) mdiArea_->setBackground(ToQColor(back_));
        });
    m.Simple("hWnd", [this] {
        Load();
        // winId creates the native window if there is none yet.
        return rt::Variant(static_cast<int32_t>(OuterWindow()->winId()));
    });
    m.Simple("ActiveControl", [this]() -> rt::Variant {
        QWidget* focus = QApplication::focusWidget();
        // No focus, or focus in another top-level window, gives an empty reference and no error.
        // For an MDI child window() is the frame, so it is ControlOf that narrows the search to
        // this form's controls.
        if (!focus || !loaded_ || focus->window() != OuterWindow()->window()) return rt::Variant(rt::ObjectPtr());
        if (ui::qt::Control* c = ControlOf(focus)) return rt::Variant(c->shared_from_this());
        return rt::Variant(rt::ObjectPtr());
    });
    m.Method("Show", [this](const Args& a) {
        // A missing or Empty argument means modeless. With vbModal the call returns only after the
        // form is hidden or unloaded.
        Show(a.empty() || a[0].IsEmpty() ? vbModeless : a[0].ToInt());
        return rt::Variant();
    });
    m.Method("Hide", [this](const Args&) {
        Hide();
        return rt::Variant();
    });
    m.Method("SetFocus", [this](const Args&) {
        Load();
        // A hidden or disabled form cannot take the focus, and asking for it is an error.
        if (!OuterWindow()->isVisible() || !window_->isEnabled()) rt::Raise(rt::err::InvalidCall);
        OuterWindow()->activateWindow();
        return rt::Variant();
    });
    m.Method("Refresh", [this](const Args&) {
        if (window_) window_->update();
        return rt::Variant();
    });
}

}  // namespace ui::qt
