/*
 * Reads settings from the process environment, with an unset or empty variable giving way to the
 * built-in default.
 */
#include "common/Ajustes.h"

#include <cstdlib>

namespace Ajustes {

namespace {

std::string Ajuste(const char* nombre, const char* defecto) {
    const char* valor = std::getenv(nombre);
    return valor && *valor ? std::string(valor) : std::string(defecto);
}

}  // namespace

std::string strClaveCopiaSeguridad() {
    return Ajuste("DPX_CLAVE_COPIA", "HBA_452_718_2004");
}

}  // namespace Ajustes
