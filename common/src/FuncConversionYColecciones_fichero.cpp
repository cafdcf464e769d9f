// The texts of the print data file turned into memory values.
#include "common/FuncConversionYColecciones.h"

#include "rt/strings.h"

namespace FuncConversionYColecciones {

bool booFIC_MEM(std::string_view p_strValor) {
    const std::string valor = rt::UCase(rt::Trim(p_strValor));
    return valor == "S" || valor == "X";
}

int32_t lngFIC_MEM(std::string_view p_strValor) {
    return lngPAN_MEM(p_strValor);
}

std::string strFIC_MEM(std::string_view p_strValor) {
    return rt::Trim(p_strValor);
}

}  // namespace FuncConversionYColecciones
