#pragma once
// A control of a form as the system's code without windows reaches it: by
// name and index, its members read, written and called by name. This face
// holds no Qt type; the windows layer implements it over Qt Widgets.
//
// Names and indexes. The original forms held control arrays: opt(0),
// opt(1). A control's Name is the array's name ("opt") and its Index the
// element's number; Index of a control outside an array raises error 343.
// TypeName gives the original class names: "TextBox", "Label", "CheckBox",
// "OptionButton", "ComboBox", "ListBox", "CommandButton", "Frame",
// "PictureBox", "MSFlexGrid", "Menu", "StatusBar", "ListView",
// "DriveListBox", "DirListBox", "FileListBox", "CommonDialog", and a user
// control's own class name ("ctlTextBox", "chkSiNo").
//
// Members. Every control answers Name, Index, Left, Top, Width, Height
// (twips), Enabled, Visible, TabStop, TabIndex, ToolTipText, Tag, the font
// members (FontName, FontSize, FontBold, FontItalic, FontUnderline),
// BackColor and ForeColor (colours &H00BBGGRR or system colours
// &H800000xx), and the method SetFocus, as far as its class has them; each
// class adds its own (TextBox.Text, CheckBox.Value, MSFlexGrid.TextMatrix).
// An unknown member raises 438 and changes nothing. Writing a member raises
// the control's events as the original runtime did: Click when code sets a
// CheckBox's or OptionButton's Value or a ComboBox's ListIndex, Change when
// code sets a different Text.
//
// A control handle outlives its form: once the form is unloaded (or the
// array element removed) every member raises error 364. Controls and forms
// are objects of the runtime, so a Variant or a Collection can hold them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/object.h"
#include "rt/variant.h"
#include "ui/members.h"

namespace ui {

class Control;
class Form;
using ControlRef = std::shared_ptr<Control>;

// Error numbers of the windows layer, as the original runtime raised them.
namespace err {
inline constexpr int ControlArrayElementMissing = 340;
inline constexpr int NotAnArray = 343;
inline constexpr int ObjectAlreadyLoaded = 360;
inline constexpr int CannotUnloadDesignControl = 362;
inline constexpr int ObjectUnloaded = 364;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPropertyIndex = 381;
inline constexpr int PropertyReadOnly = 383;
inline constexpr int PropertyWriteOnly = 394;
inline constexpr int FormAlreadyShown = 400;
inline constexpr int ControlNotFound = 730;
inline constexpr int CancelError = 32755;  // a common dialog cancelled with CancelError on
inline constexpr int InvalidRowValue = 30009;
inline constexpr int InvalidColumnValue = 30010;
inline constexpr int CannotRemoveLastRow = 30015;
}  // namespace err

// Raises the layer's error with its Spanish description.
[[noreturn]] void RaiseUi(int number, std::string_view detail = {});

// The arguments of one event: the element that raised it (-1 outside an
// array) and the event's own arguments, which a handler may change as the
// original passed them by reference (KeyAscii, KeyCode, Cancel).
struct EventArgs {
    Control* source = nullptr;
    int32_t index = -1;
    std::vector<rt::Variant> values;
};
using EventHandler = std::function<void(EventArgs&)>;

class Control : public rt::Object {
  public:
    ~Control() override = default;

    // The array's name for an element ("opt" for opt(1)), else the name.
    virtual std::string Name() const = 0;
    virtual bool IsArrayElement() const = 0;
    // The element's index; error 343 outside an array.
    virtual int32_t Index() const = 0;
    std::string TypeName() const override = 0;
    // The form the control is on (a form answers itself); null once it died.
    virtual Form* ParentForm() const = 0;
    // False once its form was unloaded or the element removed.
    virtual bool Alive() const = 0;

    // Members by name (see the header comment).
    virtual rt::Variant Get(std::string_view member, const Args& index = {}) = 0;
    virtual void Let(std::string_view member, const rt::Variant& value, const Args& index = {}) = 0;
    virtual rt::Variant Call(std::string_view method, const Args& args = {}) = 0;
    virtual bool HasMember(std::string_view member) const = 0;
    // The name of the default member ("Text" of a TextBox, "Value" of a
    // CheckBox, "Caption" of a Label), empty when the class has none.
    virtual std::string DefaultMember() const = 0;

    // Conveniences over the members above.
    rt::Variant GetDefault() { return Get(DefaultMember()); }
    void LetDefault(const rt::Variant& v) { Let(DefaultMember(), v); }
    // "txt(3)" or "txtNombre": how messages and logs name the control.
    std::string DisplayName() const;

    bool Enabled() { return Get("Enabled").ToBool(); }
    void SetEnabled(bool on) { Let("Enabled", on); }
    bool Visible() { return Get("Visible").ToBool(); }
    void SetVisible(bool on) { Let("Visible", on); }
    std::string Text() { return Get("Text").ToStr(); }
    void SetText(std::string_view s) { Let("Text", std::string(s)); }
    std::string Caption() { return Get("Caption").ToStr(); }
    void SetCaption(std::string_view s) { Let("Caption", std::string(s)); }
    int32_t Left() { return Get("Left").ToLng(); }
    int32_t Top() { return Get("Top").ToLng(); }
    int32_t Width() { return Get("Width").ToLng(); }
    int32_t Height() { return Get("Height").ToLng(); }
    void Move(double left, double top, double width, double height) {
        Call("Move", {left, top, width, height});
    }
    void SetFocus() { Call("SetFocus"); }
    std::string Tag() { return Get("Tag").ToStr(); }
    void SetTag(std::string_view s) { Let("Tag", std::string(s)); }
};

}  // namespace ui
