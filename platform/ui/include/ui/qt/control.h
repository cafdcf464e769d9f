#pragma once
// The Qt side of a control: one object per widget (or menu action) of a
// form, made by the form when it loads. It answers the control's members by
// name, keeps its geometry in twips so that a value set reads back exactly,
// and raises its events to the form (or the user control) that holds it.
// The widget belongs to its Qt parent; the control holds it by QPointer and
// dies with it.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

#include "ui/control.h"
#include "ui/form.h"

class QObject;
class QWidget;

namespace ui::qt {

class Control;
class Form;

// What holds controls and receives their events: a form, or a user control
// for the controls it is made of.
class Host {
  public:
    virtual ~Host() = default;
    // The form the controls are on.
    virtual Form* HostForm() = 0;
    // Delivers an event of one of its controls to the handlers.
    virtual void RaiseEvent(Control& source, std::string_view event, EventArgs& args) = 0;
    // The control of a widget, or null (the widget itself or a widget it holds).
    virtual Control* ControlOf(const QObject* object) = 0;
};

// Twips as set and the pixel rectangle they gave: read back as set while the
// widget or window still has that rectangle, so that rounding to pixels does
// not show.
class TwipsPlace {
  public:
    // The pixels of a rectangle given in twips; 380 for a negative size or a
    // side that is not a finite number.
    static QRect Pixels(double left, double top, double width, double height);
    // Side 0 left, 1 top, 2 width, 3 height of the rectangle `now` has.
    double Side(const QRect& now, int side) const;
    void Remember(const QRect& pixels, double left, double top, double width, double height);

  private:
    double tw_[4] = {0, 0, 0, 0};
    QRect pixels_;
    bool valid_ = false;
};

class Control : public ui::Control {
  public:
    Control(Host& host, QObject* object, std::string name, int32_t index, bool designTime);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // ---- ui::Control ----
    std::string Name() const override { return name_; }
    bool IsArrayElement() const override { return index_ >= 0; }
    int32_t Index() const override;
    ui::Form* ParentForm() const override;
    bool Alive() const override;
    rt::Variant Get(std::string_view member, const Args& index = {}) override;
    void Let(std::string_view member, const rt::Variant& value, const Args& index = {}) override;
    rt::Variant Call(std::string_view method, const Args& args = {}) override;
    bool HasMember(std::string_view member) const override;
    std::string DefaultMember() const override { return defaultMember_; }

    // ---- Qt side ----
    QObject* Object() const { return object_.data(); }
    // The widget (null for a menu, or once it died).
    QWidget* Widget() const;
    Host* Owner() const { return host_; }
    bool DesignTime() const { return designTime_; }
    // Builds the member table and connects the widget; called once by the host.
    void Attach();
    // The host is going away: every member raises 364 from now on.
    void Detach();

    // Geometry in twips, relative to the container, read back as set.
    double LeftTwips() const;
    double TopTwips() const;
    double WidthTwips() const;
    double HeightTwips() const;
    void MoveTwips(double left, double top, double width, double height);
    void SetLeftTwips(double v);
    void SetTopTwips(double v);
    void SetWidthTwips(double v);
    void SetHeightTwips(double v);

    // The font as the program named it ("MS Sans Serif"), whatever face
    // draws it.
    std::string FontName() const;
    void SetFontName(const std::string& name);

    // Colours &H00BBGGRR (or system colours), read back as set.
    int32_t BackColor() const;
    void SetBackColor(int32_t colour);
    int32_t ForeColor() const;
    void SetForeColor(int32_t colour);

    // Raises an event of this control to its host.
    void Raise(std::string_view event);
    void Raise(std::string_view event, EventArgs& args);

  protected:
    // The member table of the class; each class adds to its base's.
    virtual void Declare(Members& m);
    // Connects the widget's signals to the control's events.
    virtual void Connect() {}
    // The palette roles of the back and fore colours.
    virtual QPalette::ColorRole BackRole() const { return QPalette::Window; }
    virtual QPalette::ColorRole ForeRole() const { return QPalette::WindowText; }
    void SetDefaultMember(std::string name) { defaultMember_ = std::move(name); }

    // The members of a control drawn on its form: the base ones, geometry,
    // TabIndex, look, and with `focus` TabStop and SetFocus.
    void DeclareCommon(Members& m, bool focus = true);
    // Members shared by several classes, declared by those that have them.
    void DeclareGeometry(Members& m);  // Left, Top, Width, Height, Move
    void DeclareFocus(Members& m);     // TabStop, SetFocus
    void DeclareTabIndex(Members& m);  // TabIndex
    void DeclareLook(Members& m);      // ToolTipText, BackColor, ForeColor, Font*
    void DeclareFont(Members& m);      // FontName, FontSize, FontBold, FontItalic, FontUnderline

    // The widget, or error 364 when it died.
    QWidget* W() const;
    QObject* O() const;

  private:
    void CheckAlive() const;

    Host* host_;
    QPointer<QObject> object_;
    std::string name_;
    int32_t index_;
    bool designTime_;
    bool attached_ = false;
    Members members_;
    std::string defaultMember_;
    TwipsPlace place_;
    bool backSet_ = false, foreSet_ = false;
    int32_t back_ = 0, fore_ = 0;
};

// A control that edits or lists values: its back colour is the field's
// (text boxes, lists, grids), not the window's.
class FieldControl : public Control {
  public:
    using Control::Control;

  protected:
    QPalette::ColorRole BackRole() const override { return QPalette::Base; }
    QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
};

// The control class of a widget class, for the typed access of the forms
// (Form::Ctl); each control's header adds its own.
template <class W>
struct WrapperOf;

// Pixels of twips and back (15 twips per pixel).
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

}  // namespace ui::qt
