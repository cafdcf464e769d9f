/*
 * Gives all controls their shared behaviour: members reached by name are carried out on a Qt
 * object, and events go back to the host. Attach fills the member table through Declare and then
 * lets Connect tie up the signals; Get, Let and Call check that the control is alive before they
 * use the table. Places and sizes are in twips, remembered next to the pixels they produced so
 * that rounding does not show. Once Detach has cut the host, members raise an error and events are
 * dropped.
 */
#include "ui/qt/control.h"

#include <QApplication>
#include <QFontMetrics>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include <cmath>

#include "rt/error.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "layer.h"
#include "ui/qt/form.h"

namespace ui::qt {

// Rounds to the nearest pixel with halves going up: 2.5 pixels give 3 and -2.5 give -2. The floor
// matters for negative places, since the cast alone would cut towards zero.
int TwipsToPixels(double twips) {
    return static_cast<int>(std::floor(twips / static_cast<double>(ui::kTwipsPerPixel) + 0.5));
}

double PixelsToTwips(int pixels) {
    return static_cast<double>(pixels) * static_cast<double>(ui::kTwipsPerPixel);
}

// Left and top may be negative, sizes may not. The finite tests are needed as well, because NaN
// passes the comparison with 0 and has no valid conversion to int.
QRect TwipsPlace::Pixels(double left, double top, double width, double height) {
    if (width < 0 || height < 0 || !std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) ||
        !std::isfinite(height))
        RaiseUi(err::InvalidPropertyValue);
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Sides are 0 left, 1 top, 2 width and 3 height. The remembered twips hold while the whole
// rectangle is unchanged; if anything else moved the widget, all four are worked out from pixels.
// At 15 twips per pixel, 100 twips become 7 pixels and still read as 100, not 105.
double TwipsPlace::Side(const QRect& now, int side) const {
    if (valid_ && now == pixels_) return tw_[side];
    const int px[4] = {now.x(), now.y(), now.width(), now.height()};
    return PixelsToTwips(px[side]);
}

void TwipsPlace::Remember(const QRect& pixels, double left, double top, double width, double height) {
    pixels_ = pixels;
    tw_[0] = left;
    tw_[1] = top;
    tw_[2] = width;
    tw_[3] = height;
    valid_ = true;
}

Control::Control(Host& host, QObject* object, std::string name, int32_t index, bool designTime)
    : host_(&host), object_(object), name_(std::move(name)), index_(index), designTime_(designTime) {}

Control::~Control() = default;

// A negative index marks a control that is not part of a control array.
int32_t Control::Index() const {
    if (index_ < 0) RaiseUi(err::NotAnArray);
    return index_;
}

ui::Form* Control::ParentForm() const {
    return host_ ? host_->HostForm() : nullptr;
}

// Both ends must be there: the host, which Detach clears, and the Qt object, whose pointer turns
// null when Qt deletes it.
bool Control::Alive() const {
    return host_ != nullptr && !object_.isNull();
}

void Control::CheckAlive() const {
    if (!Alive()) RaiseUi(err::ObjectUnloaded);
}

QObject* Control::O() const {
    CheckAlive();
    return object_.data();
}

// Raises an error for an object that is no widget, such as a menu action, where Widget returns
// null and makes no check.
QWidget* Control::W() const {
    auto* w = qobject_cast<QWidget*>(O());
    if (!w) rt::Raise(rt::err::NoSuchMember);
    return w;
}

QWidget* Control::Widget() const {
    return qobject_cast<QWidget*>(object_.data());
}

// Runs once, and not from the constructor, where the calls to Declare and Connect would not reach
// the derived class.
void Control::Attach() {
    if (attached_) return;
    attached_ = true;
    Declare(members_);
    Connect();
}

void Control::Detach() {
    host_ = nullptr;
}

rt::Variant Control::Get(std::string_view member, const Args& index) {
    CheckAlive();
    return members_.Get(member, index);
}

void Control::Let(std::string_view member, const rt::Variant& value, const Args& index) {
    CheckAlive();
    members_.Let(member, value, index);
}

rt::Variant Control::Call(std::string_view method, const Args& args) {
    CheckAlive();
    return members_.Call(method, args);
}

bool Control::HasMember(std::string_view member) const {
    return members_.Has(member);
}

void Control::Raise(std::string_view event) {
    EventArgs args;
    Raise(event, args);
}

void Control::Raise(std::string_view event, EventArgs& args) {
    // A Qt signal can still arrive after Detach; it then ends here without an event.
    if (!host_) return;
    args.source = this;
    // The index tells a handler shared by a control array which element raised the event.
    args.index = index_;
    host_->RaiseEvent(*this, event, args);
}

// ---- Geometry ----------------------------------------------------------------------

double Control::LeftTwips() const {
    return place_.Side(W()->geometry(), 0);
}

double Control::TopTwips() const {
    return place_.Side(W()->geometry(), 1);
}

double Control::WidthTwips() const {
    return place_.Side(W()->geometry(), 2);
}

double Control::HeightTwips() const {
    return place_.Side(W()->geometry(), 3);
}

void Control::MoveTwips(double left, double top, double width, double height) {
    QWidget* w = W();
    w->setGeometry(TwipsPlace::Pixels(left, top, width, height));
    // The geometry is read back because Qt may have limited the size; Side compares with what the
    // widget really has, or it would never recognise the rectangle.
    place_.Remember(w->geometry(), left, top, width, height);
}

// The other three sides go through their twips readers, so repeated single changes do not pile up
// rounding errors.
void Control::SetLeftTwips(double v) {
    MoveTwips(v, TopTwips(), WidthTwips(), HeightTwips());
}
void Control::SetTopTwips(double v) {
    MoveTwips(LeftTwips(), v, WidthTwips(), HeightTwips());
}
void Control::SetWidthTwips(double v) {
    MoveTwips(LeftTwips(), TopTwips(), v, HeightTwips());
}
void Control::SetHeightTwips(double v) {
    MoveTwips(LeftTwips(), TopTwips(), WidthTwips(), v);
}

// ---- Fonts and colours -----------------------------------------------------------

std::string Control::FontName() const {
    return W()->font().family().toStdString();
}

void Control::SetFontName(const std::string& name) {
    QWidget* w = W();
    QFont f = w->font();
    f.setFamily(QString::fromStdString(name));
    w->setFont(f);
}

int32_t Control::BackColor() const {
    QWidget* w = W();
    // A colour set by code is returned exactly as written, without a trip through QColor; until
    // then the palette answers.
    return backSet_ ? back_ : FromQColor(w->palette().color(BackRole()));
}

void Control::SetBackColor(int32_t colour) {
    QWidget* w = W();
    QPalette p = w->palette();
    p.setColor(BackRole(), ToQColor(colour));
    w->setPalette(p);
    // Qt leaves the Window colour of a child widget unpainted unless this is on. For a label, the
    // same switch is what BackStyle reads.
    if (BackRole() == QPalette::Window) w->setAutoFillBackground(true);
    back_ = colour;
    backSet_ = true;
}

int32_t Control::ForeColor() const {
    QWidget* w = W();
    return foreSet_ ? fore_ : FromQColor(w->palette().color(ForeRole()));
}

void Control::SetForeColor(int32_t colour) {
    QWidget* w = W();
    QPalette p = w->palette();
    p.setColor(ForeRole(), ToQColor(colour));
    w->setPalette(p);
    fore_ = colour;
    foreSet_ = true;
}

// ---- Member tables -------------------------------------------------------------------

namespace {
rt::Variant Single(double v) {
    return rt::Variant(static_cast<float>(v));
}
}  // namespace

void Control::Declare(Members& m) {
    m.Simple("Name", [this] { return rt::Variant(name_); });
    m.Simple("Index", [this] { return rt::Variant(Index()); });
    m.Simple(
        "Tag", [this] { return rt::Variant(O()->property("Tag").toString().toStdString()); },
        [this](const rt::Variant& v) { O()->setProperty("Tag", QString::fromStdString(v.ToStr())); });
    // This reads the control's own setting: one that was not disabled itself still reads True
    // inside a disabled container. Visible below works the same way with isHidden.
    m.Simple(
        "Enabled", [this] { return rt::Variant(!W()->testAttribute(Qt::WA_ForceDisabled)); },
        [this](const rt::Variant& v) { W()->setEnabled(v.ToBool()); });
    m.Simple(
        "Visible", [this] { return rt::Variant(!W()->isHidden()); },
        [this](const rt::Variant& v) { W()->setVisible(v.ToBool()); });
}

void Control::DeclareCommon(Members& m, bool focus) {
    // The qualified name is essential: a plain Declare would call the derived version, which calls
    // DeclareCommon again without end.
    Control::Declare(m);
    DeclareGeometry(m);
    if (focus) DeclareFocus(m);
    DeclareTabIndex(m);
    DeclareLook(m);
}

void Control::DeclareGeometry(Members& m) {
    detail::DeclarePlacement(
        m, [this](double l, double t, double w, double h) { MoveTwips(l, t, w, h); },
        [this](int i) { return place_.Side(W()->geometry(), i); });
}

void Control::DeclareFocus(Members& m) {
    m.Simple(
        "TabStop", [this] { return rt::Variant((W()->focusPolicy() & Qt::TabFocus) != 0); },
        [this](const rt::Variant& v) {
            QWidget* w = W();
            const bool on = v.ToBool();
            Qt::FocusPolicy p = w->focusPolicy();
            // A widget that takes no focus at all is not given any by TabStop.
            if (p == Qt::NoFocus) return;
            w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
        });
    m.Method("SetFocus", [this](const Args&) {
        QWidget* w = W();
        // Visibility is tested up to the window and no further, so focus can be set while the form
        // itself is not yet shown.
        if (!w->isEnabled() || !w->isVisibleTo(w->window()) || w->isHidden())
            rt::Raise(rt::err::InvalidCall);
        QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        if (Form* f = host_ ? host_->HostForm() : nullptr) f->NoteFocusRequest();
        // Focus set in an inactive window takes effect when that window becomes active, so the
        // window is activated first.
        if (QWidget* win = w->window(); win->isVisible() && !win->isActiveWindow()) win->activateWindow();
        target->setFocus(Qt::OtherFocusReason);
        return rt::Variant();
    });
}

void Control::DeclareTabIndex(Members& m) {
    m.Simple(
        "TabIndex",
        [this] {
            // The order is kept by the form, not by the control; without a form the index reads 0
            // and writes are ignored.
            Form* f = host_ ? host_->HostForm() : nullptr;
            return rt::Variant(f ? static_cast<int16_t>(f->TabIndexOf(*this)) : int16_t(0));
        },
        [this](const rt::Variant& v) {
            Form* f = host_ ? host_->HostForm() : nullptr;
            if (f) f->SetTabIndex(*this, v.ToInt());
        });
}

void Control::DeclareFont(Members& m) {
    m.Simple(
        "FontName", [this] { return rt::Variant(FontName()); },
        [this](const rt::Variant& v) { SetFontName(v.ToStr()); });
    m.Simple(
        "FontSize", [this] { return Single(W()->font().pointSizeF()); },
        [this](const rt::Variant& v) {
            const double pt = v.ToDbl();
            if (pt <= 0 || pt > 2048) RaiseUi(err::InvalidPropertyValue);
            QFont f = W()->font();
            f.setPointSizeF(pt);
            W()->setFont(f);
        });
    // Builds one on/off font property from a getter and setter of QFont. The accessors outlive
    // this helper, so they copy the two member pointers; the font is copied, changed and set back
    // whole.
    auto flag = [this, &m](const char* name, bool (QFont::*get)() const, void (QFont::*set)(bool)) {
        m.Simple(
            name, [this, get] { return rt::Variant((W()->font().*get)()); },
            [this, set](const rt::Variant& v) {
                QFont f = W()->font();
                (f.*set)(v.ToBool());
                W()->setFont(f);
            });
    };
    flag("FontBold", &QFont::bold, &QFont::setBold);
    flag("FontItalic", &QFont::italic, &QFont::setItalic);
    flag("FontUnderline", &QFont::underline, &QFont::setUnderline);
    flag("FontStrikethru", &QFont::strikeOut, &QFont::setStrikeOut);
}

void Control::DeclareLook(Members& m) {
    m.Simple(
        "ToolTipText", [this] { return rt::Variant(W()->toolTip().toStdString()); },
        [this](const rt::Variant& v) { W()->setToolTip(QString::fromStdString(v.ToStr())); });
    m.Simple(
        "BackColor", [this] { return rt::Variant(BackColor()); },
        [this](const rt::Variant& v) { SetBackColor(v.ToLng()); });
    m.Simple(
        "ForeColor", [this] { return rt::Variant(ForeColor()); },
        [this](const rt::Variant& v) { SetForeColor(v.ToLng()); });
    DeclareFont(m);
}

}  // namespace ui::qt
