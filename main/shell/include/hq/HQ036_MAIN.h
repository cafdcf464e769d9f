#pragma once
// HQ036_MAIN: the main program's module of start-up and shut-down.

#include <cstdint>
#include <string>
#include <string_view>

namespace hq::HQ036_MAIN {

// ---- Managers and messages ---------------------------------------------------------

// Releases every global manager of VarGlobal, each whatever happens to the
// others, in this order: screens, objects, SQL connections, the reference
// and the declarations database (both closed), code lists, validators 036
// and 037, messages, record formats and, last, the network manager, so that
// this copy's locks and user file go only after its databases are closed.
void LiberarGestores();

// The text of a message of the message table (the message manager's
// strMensaje). An error shows its description titled "Obtener Mensaje" and
// answers "".
std::string strObtenerMensaje(std::string_view p_strObjeto, int32_t p_lngCodigo, std::string_view p_strIdioma);

}  // namespace hq::HQ036_MAIN
