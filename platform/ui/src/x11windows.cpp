// Another process's top-level window through the X11 window list: the
// managed windows of _NET_CLIENT_LIST when a window manager keeps one, else
// the mapped children of the root window; the first whose _NET_WM_PID is
// the process and that has no owner (WM_TRANSIENT_FOR).

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>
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

}  // namespace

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
