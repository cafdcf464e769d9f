#pragma once
// The field format of one binding as the value transfer uses it: the named
// format copied and completed from the property's definition.

#include <string_view>

#include "gespan/clsFormato.h"
#include "gespan/clsGestorPantallas.h"
#include "gobj/clsgestorObjetos.h"

namespace gespan::detail {

// A fresh format for the binding of `p_strObjeto`.`p_strPropiedad` with the
// format named `p_strFormato`: the named format's settings, with the
// property's decimals and length where the format leaves them at 0 (a NUMERO
// with decimals one longer, for the decimal separator) and the property's
// length as the most digits of a NUMERO or IMPORTE. Without a format name,
// the property's length and decimals and every other setting as a new
// format has it.
clsFormato FormatoDeEnlace(const clsGestorPantallas& p_GestorPantallas,
                           gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strFormato,
                           std::string_view p_strObjeto, std::string_view p_strPropiedad);

}  // namespace gespan::detail
