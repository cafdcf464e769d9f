#include "IniPersonalizado.h"

#include "common/WMZ_FINI.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/variant.h"

namespace gfic::detail {

std::string LeerIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                    const std::string& defecto) {
    return WMZ_FINI::strLeerValorIni(rt::Variant(fichero), seccion, clave, defecto);
}

void EscribirIni(const std::string& fichero, const std::string& seccion, const std::string& clave,
                 const std::string& valor) {
    if (!WMZ_FINI::EscribirValorIni(rt::Variant(fichero), seccion, clave, valor))
        rt::Raise(rt::err::PathFileAccess, "No se pudo escribir la clave '" + clave + "' de la sección '" +
                                               seccion + "' en el fichero '" + fichero + "'.");
}

int32_t EnteroIni(const std::string& valor) {
    if (!rt::IsNumericText(valor)) rt::Raise(rt::err::TypeMismatch);
    return rt::Variant(valor).ToLng();
}

}  // namespace gfic::detail
