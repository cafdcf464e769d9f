#pragma once
// The base of the main program's own controls (the filtered text box, the
// yes/no pair): a widget made of child widgets, placed on forms through the
// layout files as a promoted widget, whose members by name are the ones the
// subclass declares, beside those its form gives every control on it (the
// extender: Name, Index, Left, Top, Width, Height, Move, Visible, TabStop,
// TabIndex, Tag, ToolTipText, SetFocus).
//
//     class chkSiNo : public ui::qt::UserControl {
//       public:
//         explicit chkSiNo(QWidget* parent = nullptr) : UserControl("chkSiNo", parent) {
//             ... create the two boxes "chk_0", "chk_1" ...
//             WrapConstituents();                       // they become controls
//             OnConstituent("chk", "Click", [this](ui::EventArgs& e) { ... });
//             Declared().Simple("Text", [this] { ... }, [this](const rt::Variant& v) { ... });
//         }
//         ...  RaiseUserEvent("Cambio");                // the form's handlers run
//     };
//
// The widgets the control is made of are controls of the control, not of
// its form: their events (Click, Change, KeyPress with KeyAscii, GotFocus,
// LostFocus) go to the handlers the control connects; the form sees the
// control's own events, and GotFocus and LostFocus when the focus enters or
// leaves the control as a whole.

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qt/control.h"

namespace ui::qt {

class UserControlHost;

class UserControl : public QWidget, public Host {
  public:
    UserControl(std::string typeName, QWidget* parent = nullptr);
    ~UserControl() override;

    const std::string& TypeName() const { return typeName_; }
    // The members the control declares, reached by name through the form.
    Members& Declared() { return declared_; }
    void SetDefaultMember(std::string name) { defaultMember_ = std::move(name); }
    const std::string& DefaultMember() const { return defaultMember_; }

    // Raises one of the control's own events to its form's handlers.
    void RaiseUserEvent(std::string_view event);
    void RaiseUserEvent(std::string_view event, EventArgs& args);
    // The control on its form (null while it is on none).
    Control* Extender() const;
    // The widget the control gives the focus to: its focus proxy, or else
    // the first widget it is made of, that is enabled, not hidden and takes
    // the focus in the way `policy` says; null when none does.
    QWidget* FocusTarget(Qt::FocusPolicy policy) const;

    // ---- the widgets the control is made of ----
    // Wraps the named child widgets (object names "chk_0" make arrays, as on
    // forms); call it once the widgets exist.
    void WrapConstituents();
    Control& Constituent(const QObject* widget);
    Control& Constituent(std::string_view name, int32_t index = -1);
    // Handlers of their events, by their name (every element of an array).
    void OnConstituent(std::string_view name, std::string_view event, EventHandler handler);

    // ---- Host ----
    Form* HostForm() override;
    void RaiseEvent(Control& source, std::string_view event, EventArgs& args) override;
    Control* ControlOf(const QObject* object) override;

  private:
    friend class UserControlHost;
    void WrapChildren(QWidget* parent);
    std::string typeName_;
    std::string defaultMember_;
    Members declared_;
    UserControlHost* extender_ = nullptr;
    std::vector<std::shared_ptr<Control>> constituents_;
    std::map<const QObject*, Control*> byObject_;
    std::multimap<std::string, EventHandler> handlers_;
};

// The control a form makes of a user control: the extender members, then
// the control's declared ones.
class UserControlHost : public Control {
  public:
    using Control::Control;
    ~UserControlHost() override;
    std::string TypeName() const override;
    UserControl* User() const;

  protected:
    void Declare(Members& m) override;
    void Connect() override;

  private:
    bool tabStop_ = true;
};

}  // namespace ui::qt
