// What the layer asks of X11 itself.
//
// Another process's top-level window through the X11 window list: the
// managed windows of _NET_CLIENT_LIST when a window manager keeps one, else
// the mapped children of the root window; the first whose _NET_WM_PID is
// the process and that has no owner (WM_TRANSIENT_FOR).
//
// The type of a window whose title bar has neither a minimise nor a
// maximise button, under openbox: it reads no Motif hints for these buttons
// and draws them on every normal window and dialog, but leaves them off a
// window typed a toolbar. Other window managers draw the buttons the hints
// allow, and may treat a toolbar as a window apart: only openbox gets the
// type. (Openbox keeps such a window above the program's normal windows; a
// modal form is a dialog of the program, which it keeps above the rest.)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace ui::qt {

namespace {

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// The items of a property of a window in 32-bit format (cardinals, windows,
// atoms) when it has the type asked for, at most `most`.
std::vector<unsigned long> Items(Display* d, Window w, Atom property, Atom type, long most) {
    std::vector<unsigned long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, most, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data && actual == type && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* list = reinterpret_cast<const unsigned long*>(data);
        items.assign(list, list + count);
    }
    if (data) XFree(data);
    return items;
}

// A text property of a window (8-bit format) when it has the type asked for.
std::string Text(Display* d, Window w, Atom property, Atom type) {
    std::string text;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 256, False, type, &actual, &format, &count, &after, &data) == Success &&
        data && actual == type && format == 8)
        text.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return text;
}

std::vector<Window> Candidates(Display* d) {
    const Window root = DefaultRootWindow(d);
    const Atom clients = XInternAtom(d, "_NET_CLIENT_LIST", True);
    std::vector<Window> list;
    if (clients != None) list = Items(d, root, clients, XA_WINDOW, 65536);
    if (!list.empty()) return list;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &n) && children) {
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && !a.override_redirect)
                list.push_back(children[i]);
        }
        XFree(children);
    }
    return list;
}

// The name the running window manager gives itself (_NET_WM_NAME of its
// _NET_SUPPORTING_WM_CHECK window), empty when it gives none.
std::string WindowManagerName(Display* d) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return {};
    const std::vector<Window> wm = Items(d, DefaultRootWindow(d), check, XA_WINDOW, 1);
    if (wm.size() != 1) return {};
    return Text(d, wm[0], XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False));
}

}  // namespace

// Before `window` is mapped: typed a toolbar first, ahead of the types Qt
// gave it, when its title bar has neither button (`buttonless`) and the
// window manager is openbox; else without that type.
void X11TypeTitleBar(void* display, unsigned long window, bool buttonless) {
    auto* d = static_cast<Display*>(display);
    if (!d || !window) return;
    auto previous = XSetErrorHandler(IgnoreErrors);
    const Atom property = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom toolbar = XInternAtom(d, "_NET_WM_WINDOW_TYPE_TOOLBAR", False);
    const std::vector<Atom> before = Items(d, window, property, XA_ATOM, 1024);
    std::vector<Atom> types = before;
    types.erase(std::remove(types.begin(), types.end(), toolbar), types.end());
    if (buttonless && WindowManagerName(d) == "Openbox") {
        types.insert(types.begin(), toolbar);
        // A window Qt leaves untyped is a normal window.
        if (types.size() == 1) types.push_back(XInternAtom(d, "_NET_WM_WINDOW_TYPE_NORMAL", False));
    }
    if (types != before) {
        if (types.empty())
            XDeleteProperty(d, window, property);
        else
            XChangeProperty(d, window, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(types.data()), static_cast<int>(types.size()));
    }
    XSync(d, False);
    XSetErrorHandler(previous);
}

intptr_t X11WindowOfProcess(int32_t processId) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name || processId <= 0) return 0;
    Display* d = XOpenDisplay(name);
    if (!d) return 0;
    auto previous = XSetErrorHandler(IgnoreErrors);
    intptr_t found = 0;
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom != None) {
        for (Window w : Candidates(d)) {
            const std::vector<unsigned long> pid = Items(d, w, pidAtom, XA_CARDINAL, 1);
            if (pid.size() != 1 || pid[0] != static_cast<unsigned long>(processId)) continue;
            Window owner = 0;
            if (XGetTransientForHint(d, w, &owner) && owner != 0) continue;
            found = static_cast<intptr_t>(w);
            break;
        }
    }
    XSync(d, False);
    XSetErrorHandler(previous);
    XCloseDisplay(d);
    return found;
}

}  // namespace ui::qt
