/*
 * Makes a widget built of other widgets behave as one control on a form. WrapConstituents walks
 * the child widgets, gives the named ones it knows a Control each and attaches them; their events
 * then come back through RaiseEvent to the handlers that OnConstituent stored. UserControlHost is
 * the outer face: Connect sets the back pointer extender_, through which RaiseUserEvent sends
 * events out to the form's side, and Declare joins the standard members with those the user
 * control declares itself.
 */
#include "ui/qt/usercontrol.h"

#include <QApplication>

#include "kinds.h"
#include "layer.h"
#include "rt/error.h"
#include "rt/text.h"
#include "ui/qt/form.h"

namespace ui::qt {

UserControl::UserControl(std::string typeName, QWidget* parent) : QWidget(parent), typeName_(std::move(typeName)) {}

UserControl::~UserControl() {
    // Detaching has to happen in this body: the child widgets are still alive here, and QWidget's
    // destructor deletes them afterwards.
    for (auto& c : constituents_) c->Detach();
}

Control* UserControl::Extender() const {
    return extender_;
}

void UserControl::RaiseUserEvent(std::string_view event) {
    EventArgs args;
    RaiseUserEvent(event, args);
}

void UserControl::RaiseUserEvent(std::string_view event, EventArgs& args) {
    // Until Connect has set extender_, and again once the host is gone, an event is dropped and
    // args stays as it was.
    if (extender_) extender_->Raise(event, args);
}

void UserControl::WrapChildren(QWidget* parent) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const Kind kind = KindOf(w);
        if (kind.wraps && !w->objectName().isEmpty()) {
            const std::string objectName = detail::S(w->objectName());
            std::string name = objectName;
            int32_t index = -1;
            if (!SplitArrayName(objectName, name, index)) index = -1;
            if (auto c = MakeControl(*this, w, name, index, true)) {
                // constituents_ owns the control and byObject_ merely points to it, so the pointer
                // is taken before the move empties c.
                byObject_[w] = c.get();
                constituents_.push_back(std::move(c));
            }
        }
        if (kind.container) WrapChildren(w);
    }
}

void UserControl::WrapConstituents() {
    const size_t first = constituents_.size();
    WrapChildren(this);
    // Attaching waits until the whole tree is wrapped, so both lookups already know the siblings;
    // starting at first leaves earlier constituents alone.
    for (size_t i = first; i < constituents_.size(); ++i) constituents_[i]->Attach();
    // The control takes the focus as a whole: its place in its form's tab
    // order is that of the layout (Qt places no widget without a focus
    // policy there, and moves a widget with its children), and the focus
    // it is given goes to the first widget it is made of that takes it.
    // Tab goes through its widgets in their order.
    if (!focusProxy())
        for (QWidget* w : findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus) {
                setFocusProxy(w);
                break;
            }
    if (focusProxy() && focusPolicy() == Qt::NoFocus) setFocusPolicy(Qt::StrongFocus);
}

QWidget* UserControl::FocusTarget(Qt::FocusPolicy policy) const {
    auto usable = [policy](QWidget* w) {
        // Every bit of the policy must be present: StrongFocus (11) passes a request for
        // ClickFocus (2), TabFocus (1) does not.
        return w && (w->focusPolicy() & policy) == policy && w->isEnabled() && !w->isHidden();
    };
    if (usable(focusProxy())) return focusProxy();
    for (QWidget* c : findChildren<QWidget*>())
        if (usable(c)) return c;
    return nullptr;
}

Control& UserControl::Constituent(const QObject* widget) {
    auto it = byObject_.find(widget);
    // A null widget is never a key, so it ends here too, with an empty name. The dereference below
    // relies on RaiseUi not returning.
    if (it == byObject_.end()) RaiseUi(err::ControlNotFound, widget ? detail::S(widget->objectName()) : "");
    return *it->second;
}

Control& UserControl::Constituent(std::string_view name, int32_t index) {
    const std::string key = rt::FoldKey(name);
    // A negative index matches a plain control and never an array element: with elements 0 and 1
    // of "txt", asking for "txt" without an index raises the error.
    for (const auto& c : constituents_)
        if (rt::FoldKey(c->Name()) == key && (index < 0 ? !c->IsArrayElement() : c->IsArrayElement() && c->Index() == index))
            return *c;
    RaiseUi(err::ControlNotFound, name);
}

void UserControl::OnConstituent(std::string_view name, std::string_view event, EventHandler handler) {
    handlers_.emplace(HandlerKey(name, event), std::move(handler));
}

Form* UserControl::HostForm() {
    // For a user control nested in another, the question climbs from owner to owner until a form
    // answers; null while it has no extender or owner.
    return extender_ && extender_->Owner() ? extender_->Owner()->HostForm() : nullptr;
}

void UserControl::RaiseEvent(Control& source, std::string_view event, EventArgs& args) {
    const std::string key = HandlerKey(source.Name(), event);
    auto run = [&] {
        auto range = handlers_.equal_range(key);
        std::vector<EventHandler> list;
        // The handlers are copied out first, so one that registers another cannot disturb the
        // loop; the newcomer runs from the next event on.
        for (auto it = range.first; it != range.second; ++it) list.push_back(it->second);
        for (auto& h : list) h(args);
    };
    if (Form* f = HostForm())
        f->RunHandler(run);
    else
        run();
}

Control* UserControl::ControlOf(const QObject* object) {
    // An inner widget without a control of its own resolves to its nearest wrapped ancestor. The
    // walk stops at this, so a control outside is never returned.
    for (const QObject* o = object; o && o != this; o = o->parent()) {
        auto it = byObject_.find(o);
        if (it != byObject_.end()) return it->second;
    }
    return nullptr;
}

// ---- The extender ---------------------------------------------------------------------

UserControlHost::~UserControlHost() {
    // The pointer is cleared only if it is still this host's, as a later Connect may have handed
    // the widget to another.
    if (UserControl* u = User(); u && u->extender_ == this) u->extender_ = nullptr;
}

UserControl* UserControlHost::User() const {
    return dynamic_cast<UserControl*>(Widget());
}

std::string UserControlHost::TypeName() const {
    UserControl* u = User();
    return u ? u->TypeName() : std::string("UserControl");
}

void UserControlHost::Connect() {
    if (UserControl* u = User()) {
        u->extender_ = this;
        SetDefaultMember(u->DefaultMember());
    }
}

void UserControlHost::Declare(Members& m) {
    m.Simple("Name", [this] { return rt::Variant(Name()); });
    m.Simple("Index", [this] { return rt::Variant(Index()); });
    m.Simple(
        "Tag", [this] { return rt::Variant(detail::S(O()->property("Tag").toString())); },
        [this](const rt::Variant& v) { O()->setProperty("Tag", detail::Q(v.ToStr())); });
    // isHidden tells the control's own setting, so Visible reads True even while a parent is not
    // shown.
    m.Simple(
        "Visible", [this] { return rt::Variant(!W()->isHidden()); },
        [this](const rt::Variant& v) { W()->setVisible(v.ToBool()); });
    m.Simple(
        "ToolTipText", [this] { return rt::Variant(detail::S(W()->toolTip())); },
        [this](const rt::Variant& v) { W()->setToolTip(detail::Q(v.ToStr())); });
    DeclareGeometry(m);
    DeclareTabIndex(m);
    m.Simple(
        "TabStop", [this] { return rt::Variant(tabStop_); },
        [this](const rt::Variant& v) {
            // False leaves ClickFocus, so the mouse and SetFocus, which asks for just that policy,
            // still reach the widgets; those with NoFocus stay as they are.
            tabStop_ = v.ToBool();
            // The container's tab stop is that of every widget it is made of.
            for (QWidget* w : W()->findChildren<QWidget*>())
                if (w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
        });
    m.Method("SetFocus", [this](const Args&) {
        QWidget* w = W();
        if (!w->isEnabled() || w->isHidden()) rt::Raise(rt::err::InvalidCall);
        QWidget* target = nullptr;
        if (UserControl* u = User()) target = u->FocusTarget(Qt::ClickFocus);
        // The form is told first because setFocus can deliver focus events before it returns.
        if (Form* f = Owner() ? Owner()->HostForm() : nullptr) f->NoteFocusRequest();
        (target ? target : w)->setFocus(Qt::OtherFocusReason);
        return rt::Variant();
    });
    UserControl* u = User();
    if (!u) return;
    for (const std::string& name : u->Declared().Names()) {
        // The standard members above are declared first and win over one of the same name in the
        // user control.
        if (m.Has(name)) continue;
        // The lambdas keep the raw pointer u, so these members must not be used after the widget
        // is gone.
        m.Property(
            name, [u, name](const Args& i) { return u->Declared().Call(name, i); },
            [u, name](const Args& i, const rt::Variant& v) { u->Declared().Let(name, v, i); });
    }
}

}  // namespace ui::qt
