/*
 * Creates windows through factories installed from outside, so that this code needs no window
 * classes. Establecer must run before the first Nueva... call, since a missing window factory
 * raises an error. The hooks for closing the data windows and for the clock are optional and are
 * skipped when empty.
 */
#include "hq/Ventanas.h"

#include "rt/error.h"

namespace hq::Ventanas {

namespace {

FabricasVentanas& Instaladas() {
    static FabricasVentanas fabricas;
    return fabricas;
}

template <class T>
std::unique_ptr<T> Nueva(const std::function<std::unique_ptr<T>()>& fabrica, const char* nombre) {
    // An empty std::function would throw bad_function_call. This raises the runtime's own error
    // instead, with the name of the window.
    if (!fabrica) rt::Raise(rt::err::CannotCreateObject, std::string("No se puede crear la ventana ") + nombre);
    std::unique_ptr<T> ventana = fabrica();
    if (!ventana) rt::Raise(rt::err::CannotCreateObject, std::string("No se puede crear la ventana ") + nombre);
    return ventana;
}

}  // namespace

void Establecer(FabricasVentanas p_Fabricas) {
    // Replaces the whole set: a factory left empty in the new one is gone, even if it was
    // installed before.
    Instaladas() = std::move(p_Fabricas);
}

const FabricasVentanas& Fabricas() {
    return Instaladas();
}

std::unique_ptr<PantallaInicio> NuevaPantallaInicio() {
    return Nueva(Instaladas().pantallaInicio, "F_INICIO");
}

std::unique_ptr<DialogoTipoInstalacion> NuevoDialogoTipoInstalacion() {
    return Nueva(Instaladas().tipoInstalacion, "F_RED");
}

std::unique_ptr<DialogoRutaRed> NuevoDialogoRutaRed() {
    return Nueva(Instaladas().rutaRed, "F_RUTA_BD");
}

std::unique_ptr<DialogoBuscarBD> NuevoDialogoBuscarBD() {
    return Nueva(Instaladas().buscarBD, "F_BUSCAR_BD");
}

std::unique_ptr<DialogoContacto> NuevoDialogoContacto() {
    return Nueva(Instaladas().contacto, "F_ATTCON");
}

std::unique_ptr<GestorCopiaSeguridad> NuevoGestorCopiaSeguridad() {
    return Nueva(Instaladas().copiaSeguridad, "clsGestorCopiaSeguridad");
}

void CerrarVentanasDatos() {
    if (Instaladas().cerrarVentanasDatos) Instaladas().cerrarVentanasDatos();
}

Reloj::Reloj() {
    if (Instaladas().reloj) Instaladas().reloj(true);
}

Reloj::~Reloj() {
    // A destructor that lets an exception out ends the program, so a failing clock hook is
    // ignored.
    try {
        if (Instaladas().reloj) Instaladas().reloj(false);
    } catch (...) {
    }
}

}  // namespace hq::Ventanas
