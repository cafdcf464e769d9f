#include "portapapeles.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "ui/testing/xsession.h"

namespace portapapeles {

std::optional<std::string> Tomar(const std::string& pantalla, std::chrono::milliseconds plazo) {
    Display* d = XOpenDisplay(pantalla.c_str());
    if (!d) return std::nullopt;
    const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom destino = XInternAtom(d, "DPX_COPIADO", False);
    XConvertSelection(d, clipboard, utf8, destino, w, CurrentTime);
    XFlush(d);
    XEvent e{};
    const bool respondido =
        xsession::PollUntil([&] { return XCheckTypedWindowEvent(d, w, SelectionNotify, &e) == True; }, plazo);
    std::optional<std::string> texto;
    if (respondido && e.xselection.property != None) {
        Atom tipo = None;
        int formato = 0;
        unsigned long cuantos = 0, quedan = 0;
        unsigned char* datos = nullptr;
        if (XGetWindowProperty(d, w, destino, 0, 1 << 20, True, AnyPropertyType, &tipo, &formato, &cuantos,
                               &quedan, &datos) == Success &&
            datos) {
            if (tipo == utf8 && formato == 8) texto.emplace(reinterpret_cast<char*>(datos), cuantos);
            XFree(datos);
        }
    }
    // Taken by this window, which goes now: the clipboard has no owner.
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return texto;
}

}  // namespace portapapeles
