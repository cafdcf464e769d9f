// The typed event connections of the forms' behaviour classes.
#include "ui/qt/form.h"

namespace ui::qt {

// The handler gets just a.index and cannot reach the event's values. The reference returned lets
// connections be chained on one Events object.
Events& Events::Plain(std::string_view event, std::function<void(int)> fn) {
    form_->On(control_, event, [fn = std::move(fn)](EventArgs& a) { fn(a.index); });
    return *this;
}

Events& Events::Key(std::string_view event, std::function<void(int, int&, int)> fn) {
    // The key is copied to a local int, because the handler takes it by reference, and is then
    // written back as a 16-bit value: a handler that sets it to 0 leaves 0 in values[0] for
    // whoever raised the event. An event with fewer than two values ends here, without a call to
    // the handler.
    form_->On(control_, event, [fn = std::move(fn)](EventArgs& a) {
        if (a.values.size() < 2) return;
        int key = a.values[0].ToInt();
        fn(a.index, key, a.values[1].ToInt());
        a.values[0] = rt::Variant(static_cast<int16_t>(key));
    });
    return *this;
}

// #Name turns the method's name into the event's text, so the two cannot drift apart.
#define DPX_PLAIN_EVENT(Name)                                                  \
    Events& Events::Name(std::function<void()> fn) {                           \
        return Plain(#Name, [fn = std::move(fn)](int) { fn(); });              \
    }                                                                          \
    Events& Events::Name(std::function<void(int)> fn) { return Plain(#Name, std::move(fn)); }

DPX_PLAIN_EVENT(Click)
DPX_PLAIN_EVENT(DblClick)
DPX_PLAIN_EVENT(Change)
DPX_PLAIN_EVENT(GotFocus)
DPX_PLAIN_EVENT(LostFocus)
#undef DPX_PLAIN_EVENT

Events& Events::KeyPress(std::function<void(int& keyAscii)> fn) {
    // The lambda takes two parameters, which picks the overload below instead of calling this one
    // again.
    return KeyPress([fn = std::move(fn)](int, int& k) { fn(k); });
}

Events& Events::KeyPress(std::function<void(int index, int& keyAscii)> fn) {
    // Key cannot serve here, since it drops events with fewer than two values; this one needs a
    // single value.
    form_->On(control_, "KeyPress", [fn = std::move(fn)](EventArgs& a) {
        if (a.values.empty()) return;
        int k = a.values[0].ToInt();
        fn(a.index, k);
        a.values[0] = rt::Variant(static_cast<int16_t>(k));
    });
    return *this;
}

Events& Events::KeyDown(std::function<void(int& keyCode, int shift)> fn) {
    return Key("KeyDown", [fn = std::move(fn)](int, int& k, int s) { fn(k, s); });
}
Events& Events::KeyDown(std::function<void(int index, int& keyCode, int shift)> fn) {
    return Key("KeyDown", std::move(fn));
}
Events& Events::KeyUp(std::function<void(int& keyCode, int shift)> fn) {
    return Key("KeyUp", [fn = std::move(fn)](int, int& k, int s) { fn(k, s); });
}
Events& Events::KeyUp(std::function<void(int index, int& keyCode, int shift)> fn) {
    return Key("KeyUp", std::move(fn));
}

// The handler works on the EventArgs itself, with no copying in or writing back of values.
Events& Events::Event(std::string_view name, EventHandler fn) {
    form_->On(control_, name, std::move(fn));
    return *this;
}

}  // namespace ui::qt
