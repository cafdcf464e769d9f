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

bool Cardinal(Display* d, Window w, Atom property, unsigned long& value) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) != Success)
        return false;
    const bool ok = data && type == XA_CARDINAL && format == 32 && count == 1;
    if (ok) value = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return ok;
}

std::vector<Window> Candidates(Display* d) {
    std::vector<Window> list;
    const Window root = DefaultRootWindow(d);
    const Atom clients = XInternAtom(d, "_NET_CLIENT_LIST", True);
    if (clients != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, root, clients, 0, 65536, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
                Success &&
            data && format == 32) {
            auto* w = reinterpret_cast<Window*>(data);
            list.assign(w, w + count);
        }
        if (data) XFree(data);
        if (!list.empty()) return list;
    }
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

// The atoms a property of a window lists.
std::vector<Atom> AtomList(Display* d, Window w, Atom property) {
    std::vector<Atom> list;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1024, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        list.assign(atoms, atoms + count);
    }
    if (data) XFree(data);
    return list;
}

// The name the running window manager gives itself (_NET_WM_NAME of its
// _NET_SUPPORTING_WM_CHECK window), empty when it gives none.
std::string WindowManagerName(Display* d) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window wm = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        wm = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    if (!wm) return {};
    std::string name;
    data = nullptr;
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    if (XGetWindowProperty(d, wm, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == utf8 && format == 8)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return name;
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
    const std::vector<Atom> before = AtomList(d, window, property);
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
            unsigned long pid = 0;
            if (!Cardinal(d, w, pidAtom, pid) || pid != static_cast<unsigned long>(processId)) continue;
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
