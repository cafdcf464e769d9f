/*
 * Keeps one event handler for the whole process; DoEvents calls it, or does nothing while none is
 * set.
 */
#include "qjm/GestorProgreso.h"

namespace qjm {

namespace {
std::function<void()>& Atencion() {
    static std::function<void()> atender;
    return atender;
}
}  // namespace

void DoEvents() {
    if (Atencion()) Atencion()();
}

void EstablecerAtencionEventos(std::function<void()> p_Atender) {
    Atencion() = std::move(p_Atender);
}

}  // namespace qjm
