#pragma once
// The Qt side of a form: one Qt Designer layout file (compiled by uic, so a
// wrong control name fails at build time) and one behaviour class:
//
//     #include "ui_F_LISTA.h"
//     class F_LISTA : public ui::qt::FormOf<Ui::F_LISTA> {
//       public:
//         F_LISTA() : FormOf("F_LISTA") {
//             Declared().Field("strTitulo", strTitulo);   // members by name
//             On("cmd").Click([this](int index) { cmd_Click(index); });
//             On(ui.grdLista).DblClick([this] { ... });
//         }
//       protected:
//         void Form_Load() override { Ctl(ui.cmd_0).SetCaption("&Aceptar"); }
//     };
//     auto form = ui::qt::New<F_LISTA>();   // forms are made with New
//     form->Show(ui::vbModal);
//
// Layout files: object names "opt_1" stand for the element opt(1) of a
// control array; the dynamic property "Tag" is the Tag; the tab order of the
// file is TabIndex. Dynamic properties named as the original's members set
// them when the form loads (for example "Default" on a button, "Rows" on a
// grid, "BorderStyle", "ShowInTaskbar", "StartUpPosition", "KeyPreview",
// "MDIChild" on the form). The top level of a layout file is a QWidget, or a
// QMainWindow for a form with menus and a status bar; its geometry is the
// inside of the window, and Width and Height add the frame of the border
// style (sizable: 120 by 405 twips; fixed: 90 by 375; none: nothing).
//
// Events run in the order of the original runtime; an error a handler lets
// out is shown in a box titled with the application's title and goes no
// further. The form is never destroyed while one of its handlers runs.

#include <QCloseEvent>
#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/error.h"
#include "ui/form.h"
#include "ui/qt/control.h"
#include "ui/qt/controls.h"
#include "ui/qt/flexgrid.h"

class QAction;
class QEventLoop;

namespace ui::qt {

class Form;

// ---- Creating forms -----------------------------------------------------------

struct FormDeleter {
    void operator()(Form* form) const;
};

namespace detail {
void MarkMadeByNew(Form& form);
}
void UninstallLayer();
void ForceUnload(Form& form);

// Makes a form held by shared references; the last release is put off while
// one of the form's handlers or its modal wait runs.
template <class T, class... A>
std::shared_ptr<T> New(A&&... args) {
    std::shared_ptr<T> form(new T(std::forward<A>(args)...), FormDeleter{});
    detail::MarkMadeByNew(*form);
    return form;
}

// ---- Typed event connections --------------------------------------------------

// The events of one control, or of every element of a control array (the
// handlers with an `int index` first argument receive the element's index).
class Events {
  public:
    Events(Form& form, std::string control) : form_(&form), control_(std::move(control)) {}

    Events& Click(std::function<void()> fn);
    Events& Click(std::function<void(int index)> fn);
    Events& DblClick(std::function<void()> fn);
    Events& DblClick(std::function<void(int index)> fn);
    Events& Change(std::function<void()> fn);
    Events& Change(std::function<void(int index)> fn);
    Events& GotFocus(std::function<void()> fn);
    Events& GotFocus(std::function<void(int index)> fn);
    Events& LostFocus(std::function<void()> fn);
    Events& LostFocus(std::function<void(int index)> fn);
    // KeyAscii may be changed, or set to 0 to drop the key.
    Events& KeyPress(std::function<void(int& keyAscii)> fn);
    Events& KeyPress(std::function<void(int index, int& keyAscii)> fn);
    // KeyCode (the key's virtual-key code) may be set to 0; Shift: 1 shift,
    // 2 control, 4 alt.
    Events& KeyDown(std::function<void(int& keyCode, int shift)> fn);
    Events& KeyDown(std::function<void(int index, int& keyCode, int shift)> fn);
    Events& KeyUp(std::function<void(int& keyCode, int shift)> fn);
    Events& KeyUp(std::function<void(int index, int& keyCode, int shift)> fn);
    // Any event by its name, with its arguments as they come.
    Events& Event(std::string_view name, EventHandler fn);

  private:
    Events& Plain(std::string_view event, std::function<void(int)> fn);
    Events& Key(std::string_view event, std::function<void(int, int&, int)> fn);
    Form* form_;
    std::string control_;
};

// ---- The window of a form ------------------------------------------------------

class FormWindowBase {
  public:
    virtual ~FormWindowBase() = default;
    Form* OwnerForm() const { return form_; }
    void Disown() { form_ = nullptr; }
    // Moves the focus to the next control in the tab order.
    virtual void FocusNext(bool forward) = 0;

  protected:
    // What the window tells its form: the close box (the form unloads, or
    // stays when a handler cancels; the window never closes by itself).
    void CloseRequested();
    void Resized();
    void ActivationChanged(bool active);
    Form* form_ = nullptr;
};

template <class Base>
class FormWindow : public Base, public FormWindowBase {
  public:
    explicit FormWindow(Form& form) : Base(nullptr) { form_ = &form; }
    void FocusNext(bool forward) override { Base::focusNextPrevChild(forward); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        Resized();
    }
    void changeEvent(QEvent* event) override;
};

// ---- Form ----------------------------------------------------------------------------

class Form : public ui::Form, public Host {
  public:
    ~Form() override;

    // ---- ui::Control ----
    std::string Name() const override { return name_; }
    bool IsArrayElement() const override { return false; }
    int32_t Index() const override;
    std::string TypeName() const override { return name_; }
    ui::Form* ParentForm() const override { return const_cast<Form*>(this); }
    bool Alive() const override { return true; }
    rt::Variant Get(std::string_view member, const Args& index = {}) override;
    void Let(std::string_view member, const rt::Variant& value, const Args& index = {}) override;
    rt::Variant Call(std::string_view method, const Args& args = {}) override;
    bool HasMember(std::string_view member) const override;
    std::string DefaultMember() const override { return {}; }

    // ---- ui::Form ----
    std::vector<ControlRef> Controls() override;
    ControlRef Control(std::string_view name) override;
    ControlRef Control(std::string_view name, int32_t index) override;
    bool HasControl(std::string_view name, int32_t index = -1) override;
    void Load() override;
    bool Loaded() const override { return loaded_; }
    void Show(int style = vbModeless) override;
    void Hide() override;
    bool Unload() override;
    ControlRef LoadElement(std::string_view arrayName, int32_t index) override;
    void UnloadElement(std::string_view arrayName, int32_t index) override;
    void On(std::string_view control, std::string_view event, EventHandler handler) override;

    // ---- Host ----
    Form* HostForm() override { return this; }
    void RaiseEvent(ui::qt::Control& source, std::string_view event, EventArgs& args) override;
    ui::qt::Control* ControlOf(const QObject* object) override;

    // ---- Qt side ----
    // The form's window (null while it is not loaded); for an MDI child the
    // outer window is its sub-window in the frame.
    QWidget* Window() const { return window_.data(); }
    QWidget* OuterWindow() const;
    // The control of one of the form's widgets (error 730 when it is none).
    ui::qt::Control& Wrapper(const QObject* object);
    template <class T = ui::qt::Control>
    T& Element(std::string_view name, int32_t index = -1) {
        return Cast<T>(index < 0 ? *Find(name) : *Find(name, index));
    }
    template <class W>
    auto& Ctl(const W* widget);
    Events On(const QObject* object);
    Events On(std::string_view control) { return Events(*this, std::string(control)); }
    // The members the behaviour class declares (its public fields and
    // methods), reached by name beside the form's own.
    Members& Declared() { return declared_; }

    bool IsModal() const { return modalDepth_ > 0; }
    bool IsMdiFrame() const { return mdiFrame_; }
    bool IsMdiChild() const { return mdiChild_; }
    bool HasControlBox() const { return controlBox_; }
    QMdiArea* MdiArea() const { return mdiArea_.data(); }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    int BorderStyle() const { return borderStyle_; }
    std::string CaptionText() const;
    void SetCaptionText(const std::string& caption);

    // Outer geometry in twips, read back as set.
    double LeftTwips();
    double TopTwips();
    double WidthTwips();
    double HeightTwips();
    void MoveTwips(double left, double top, double width, double height);
    double ScaleWidthTwips();
    double ScaleHeightTwips();
    // Places the window in the middle of the screen.
    void CenterOnScreen();

    // Code gave the focus to a control (the first shown focuses no other).
    void NoteFocusRequest() { focusRequested_ = true; }
    // TabIndex: the control's place in the tab order of the form's controls.
    int TabIndexOf(const ui::qt::Control& control);
    // The widget of the first control after this one in the tab order that
    // can take the focus (the target of a label's access key), or null.
    QWidget* NextFocusable(const ui::qt::Control& control);
    void SetTabIndex(ui::qt::Control& control, int index);
    // The default and cancel buttons, when the form has one.
    CommandButton* DefaultButton();
    CommandButton* CancelButton();
    // Handlers of this form are running (or its modal wait).
    bool Busy() const { return busy_ > 0; }
    // Runs code as one of the form's handlers: the form stays alive meanwhile
    // and an error shows its box instead of leaving.
    void RunHandler(const std::function<void()>& fn) { Dispatch(fn); }

  protected:
    explicit Form(std::string name);
    // Creates the window and its widgets (FormOf does it with the layout).
    virtual QWidget* CreateWindow() = 0;

    // The form's events.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& cancel, int unloadMode) {}
    virtual void Form_Unload(int& cancel) {}
    virtual void Form_KeyDown(int& keyCode, int shift) {}
    virtual void Form_KeyPress(int& keyAscii) {}
    virtual void Form_KeyUp(int& keyCode, int shift) {}

  private:
    friend class FormWindowBase;
    friend struct FormDeleter;
    friend class KeyRouter;
    friend void detail::MarkMadeByNew(Form&);
    friend void UninstallLayer();
    friend void ForceUnload(Form&);
    struct BusyScope;

    template <class T>
    static T& Cast(ui::qt::Control& c);
    std::shared_ptr<ui::qt::Control> Find(std::string_view name);
    std::shared_ptr<ui::qt::Control> Find(std::string_view name, int32_t index);
    void Build();
    void Wrap(QObject* object, bool designTime);
    void WrapTree(QWidget* widget);
    void WrapMenus(const QList<QAction*>& actions);
    void CheckNamesUnique();
    void ApplyLayoutProperties();
    void ApplyWindowFlags();
    Qt::WindowType TopLevelType() const;
    void MatchWindowType();
    Qt::WindowFlags TitleButtons() const;
    Qt::WindowFlags ChildWindowFlags() const;
    bool HasCaptionBar() const;
    void ApplyOwnBorder();
    bool IsFixedBorder() const;
    void DeclareFormMembers();
    void ShowWindow();
    void RunModal();
    void EndModal();
    bool DoUnload(int mode);
    bool QueryUnload(int mode);
    bool UnloadEvent();
    void Teardown();
    std::vector<Form*> MdiChildren() const;
    void RefreshFrameTitle();
    static void FrameTitleChanged(const QMdiArea* area);
    void WindowResized();
    void Tap(const std::string& control, int32_t index, std::string_view event);
    void CallHandlers(const std::string& key, EventArgs& args);
    void RaiseFormEvent(std::string_view event, EventArgs& args, const std::function<void()>& handler);
    void Dispatch(const std::function<void()>& fn);
    void EndBusy();
    void BuildTabOrder();
    void ApplyTabOrder();
    void RefreshLabels();
    void FocusFirst();
    QRect OuterPixels();
    double OuterTwips(int side);  // 0 left, 1 top, 2 width, 3 height
    void FrameMargins(int& dx, int& dy) const;

    std::string name_;
    std::string caption_;
    std::string tag_;
    bool madeByNew_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool shownOnce_ = false;
    bool keepMaximised_ = false;  // an MDI child shown maximised stays so
    bool firstFocusPending_ = false;
    bool resizeByCode_ = false;
    bool activeChild_ = false;
    int busy_ = 0;
    bool deletePending_ = false;
    bool deleteScheduled_ = false;
    int modalDepth_ = 0;
    std::vector<QEventLoop*> modalLoops_;
    bool keyPreview_ = false;
    bool mdiFrame_ = false;
    bool mdiChild_ = false;
    int borderStyle_ = 2;
    bool showInTaskbar_ = true;
    bool controlBox_ = true;
    bool minButton_ = true;
    bool maxButton_ = true;
    int startUpPosition_ = 0;
    int windowStateAtLoad_ = 0;
    bool backSet_ = false;
    int32_t back_ = 0;
    QPointer<QWidget> window_;
    QPointer<QMdiSubWindow> subWindow_;
    QPointer<QMdiArea> mdiArea_;
    std::vector<std::shared_ptr<ui::qt::Control>> controls_;
    std::map<const QObject*, ui::qt::Control*> byObject_;
    std::vector<ui::qt::Control*> tabOrder_;
    bool focusRequested_ = false;
    std::multimap<std::string, EventHandler> handlers_;  // key: control + "." + event, folded
    Members own_;
    Members declared_;
    TwipsPlace place_;
};

// The layout's form class.
template <class UiClass, class WindowBase = QWidget>
class FormOf : public Form {
  protected:
    explicit FormOf(std::string name) : Form(std::move(name)) {}
    QWidget* CreateWindow() override {
        auto* window = new FormWindow<WindowBase>(*this);
        ui.setupUi(window);
        return window;
    }
    UiClass ui;
};

// ---- Typed access to the controls of the standard classes ----------------------

template <> struct WrapperOf<QLineEdit> { using type = TextBox; };
template <> struct WrapperOf<QLabel> { using type = Label; };
template <> struct WrapperOf<QPlainTextEdit> { using type = TextBox; };
template <> struct WrapperOf<QCheckBox> { using type = CheckBox; };
template <> struct WrapperOf<QRadioButton> { using type = OptionButton; };
template <> struct WrapperOf<QPushButton> { using type = CommandButton; };
template <> struct WrapperOf<QComboBox> { using type = ComboBox; };
template <> struct WrapperOf<QListWidget> { using type = ListBox; };
template <> struct WrapperOf<QGroupBox> { using type = Frame; };
template <> struct WrapperOf<QFrame> { using type = Frame; };
template <> struct WrapperOf<QAction> { using type = Menu; };
template <> struct WrapperOf<QStatusBar> { using type = StatusBar; };
template <> struct WrapperOf<PictureBoxWidget> { using type = PictureBox; };

template <class W>
auto& Form::Ctl(const W* widget) {
    using T = typename WrapperOf<W>::type;
    return Cast<T>(Wrapper(widget));
}

template <class T>
T& Form::Cast(ui::qt::Control& c) {
    auto* t = dynamic_cast<T*>(&c);
    if (!t) RaiseUi(rt::err::TypeMismatch, c.DisplayName());
    return *t;
}

template <class Base>
void FormWindow<Base>::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseRequested();
}

template <class Base>
void FormWindow<Base>::changeEvent(QEvent* event) {
    Base::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) ActivationChanged(Base::isActiveWindow());
}

}  // namespace ui::qt
