#pragma once
// The files of the installation that a backup archive may not take the place
// of, and the files a restore may write: only those the installation's own
// copies hold.

#include <string>
#include <string_view>
#include <vector>

#include "rt/collection.h"

namespace gescs::detail {

// True when an archive written to `p_strArchivo` (as the save writes it,
// links followed) would take the place of a file the copy saves
// (`p_Listados`, their paths) or of a file of the installation: anything in
// the program folder's tree or in the working folder that is not itself a
// backup archive. It takes a file's place when it is that file (same device
// and inode) or has its name, without regard to case, in the same folder.
bool booSobreFicheroPropio(std::string_view p_strArchivo, const std::vector<std::string>& p_Listados,
                           std::string_view p_strPrograma, std::string_view p_strTrabajo);

// True when every entry of an archive's header list names a file of the
// manager's file list, no file twice: sub-folder and name compared trimmed
// and without regard to case, the sub-folder's separators ("\" or "/", one
// or several) alike. An empty file list allows nothing.
bool booEntradasListadas(const rt::Collection& p_colFicheros, const rt::Collection& p_colCabeceras);

}  // namespace gescs::detail
