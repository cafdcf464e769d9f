/*
 * Keeps the factories of the print options dialog and the file viewer, and a repaint callback, so
 * that code can open these windows without knowing their classes. Installing one replaces the one
 * before it.
 */
#include "hq/VentanasImpresion.h"

namespace hq::VentanasImpresion {

namespace {

struct Ventanas {
    std::function<std::unique_ptr<DialogoOpcionesImpresion>()> dialogo;
    std::function<std::unique_ptr<VisorFichero>()> visor;
    std::function<void()> repintado;
};

// Built on first call, so installing does not depend on the initialization order of other files.
Ventanas& Instaladas() {
    static Ventanas ventanas;
    return ventanas;
}

}  // namespace

void EstablecerDialogo(std::function<std::unique_ptr<DialogoOpcionesImpresion>()> p_Fabrica) {
    Instaladas().dialogo = std::move(p_Fabrica);
}

void EstablecerVisor(std::function<std::unique_ptr<VisorFichero>()> p_Fabrica) {
    Instaladas().visor = std::move(p_Fabrica);
}

void EstablecerRepintado(std::function<void()> p_Repintar) {
    Instaladas().repintado = std::move(p_Repintar);
}

// Gives nullptr while no factory is installed, so the caller must test the result.
std::unique_ptr<DialogoOpcionesImpresion> NuevoDialogo() {
    return Instaladas().dialogo ? Instaladas().dialogo() : nullptr;
}

std::unique_ptr<VisorFichero> NuevoVisor() {
    return Instaladas().visor ? Instaladas().visor() : nullptr;
}

// May be an empty function, which throws when called; test it first.
const std::function<void()>& Repintado() {
    return Instaladas().repintado;
}

}  // namespace hq::VentanasImpresion
