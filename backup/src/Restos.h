#pragma once
// What killed operations of the backup manager leave behind, and its
// removal by a later operation: the work files beside the files an
// operation writes and the work folders in the temporary folder, of
// processes of this computer that have ended.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace gescs::detail {

// This computer's tag in the names of work files and folders: 8
// hexadecimal digits.
std::string strEtiquetaEquipo();

// The process that made a work file of this computer, by the file's name:
// every name the system gives a file beside the one it writes
// (rt::WorkFileName, the platform layer's hidden staging files), and the
// older forms "<name>.~DPX<process>_<count>" (without the computer) and
// ".<name>.~DPX<process>_<count>_<computer>.<process>.<digits>.tmp" (the
// staging file of such a file); nothing for any other name.
std::optional<pid_t> ProcesoDeResto(std::string_view p_strNombre);

// Removes from the folder the work files of processes of this computer
// that have ended (regular files only: never a link, never a folder), and
// from the temporary folder the work folders ("DPX<process>_<computer>_XXXXXX")
// of such processes. Nothing of a running process, nor of another
// computer's, is touched. Failures are ignored.
void LimpiarRestos(std::string_view p_strCarpeta);
// The same for a folder that files are restored into and for its safety
// copies' folder "_bak" (only when that is a folder, never a link), where a
// safety copy is written under a work name until it is whole.
void LimpiarRestosConCopias(std::string_view p_strCarpeta);
void LimpiarCarpetasTrabajo(std::string_view p_strTemporal);

}  // namespace gescs::detail
