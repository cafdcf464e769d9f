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
    const auto fin = xsession::Clock::now() + plazo;
    const auto queda = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(fin - xsession::Clock::now());
    };
    // The clipboard has no owner until a program copies. A program may
    // answer the ping read with a key before it handles the key, and copy
    // after that answer: a reading before the copy would find nothing, and
    // leave the clipboard taken at a later time than the key's, so that the
    // server would refuse the program's copy, which carries the key's time.
    const bool copiado =
        xsession::PollUntil([&] { return XGetSelectionOwner(d, clipboard) != None; }, queda());
    XEvent e{};
    bool respondido = false;
    if (copiado) {
        XConvertSelection(d, clipboard, utf8, destino, w, CurrentTime);
        XFlush(d);
        respondido = xsession::PollUntil(
            [&] { return XCheckTypedWindowEvent(d, w, SelectionNotify, &e) == True; }, queda());
    }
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
