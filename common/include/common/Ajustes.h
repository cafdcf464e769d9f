#pragma once
// Settings of the installation that replace values the programs once had
// built in. Each is an environment variable, read at every call; unset or
// empty, the former value holds.

#include <string>

namespace Ajustes {

// The key written into the header of every backup archive and required of an
// archive to restore (setting DPX_CLAVE_COPIA; default "HBA_452_718_2004").
// Archives made with one key can be restored only where the same key is set.
std::string strClaveCopiaSeguridad();

}  // namespace Ajustes
