// The texts of the print data file turned into memory values.
#include "common/FuncConversionYColecciones.h"

#include "rt/convert.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace FuncConversionYColecciones {

bool booFIC_MEM(std::string_view p_strValor) {
    const std::string valor = rt::UCase(rt::Trim(p_strValor));
    return valor == "S" || valor == "X";
}

int32_t lngFIC_MEM(std::string_view p_strValor) {
    int32_t resultado = 0;
    rt::Trapped("PAN->MEM (long)", [&] { resultado = rt::DoubleToLong(rt::Val(p_strValor)); });
    return resultado;
}

std::string strFIC_MEM(std::string_view p_strValor) {
    return rt::Trim(p_strValor);
}

}  // namespace FuncConversionYColecciones
