/*
 * Holds the process's single ServiciosCopia, created on first use; setting replaces it whole, even
 * for references already handed out.
 */
#include "gescs/Servicios.h"

namespace gescs {

namespace {
ServiciosCopia& Servicios() {
    static ServiciosCopia servicios;
    return servicios;
}
}  // namespace

void EstablecerServiciosCopia(ServiciosCopia p_Servicios) {
    Servicios() = std::move(p_Servicios);
}

const ServiciosCopia& ServiciosActuales() {
    return Servicios();
}

}  // namespace gescs
