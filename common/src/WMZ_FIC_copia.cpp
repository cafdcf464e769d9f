// Copying a file with a report of the failure.
#include "common/WMZ_FIC.h"

#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"

namespace WMZ_FIC {

bool booCopiarFichero(std::string_view p_strOrigen, std::string_view p_strDestino) {
    try {
        rt::FileCopy(p_strOrigen, p_strDestino);
        return true;
    } catch (...) {
        const rt::ErrInfo error = rt::CurrentError(std::current_exception());
        rt::MsgBox("Origen: " + std::string(p_strOrigen) + std::string(rt::vbCrLf) + "Destino: " +
                       std::string(p_strDestino) + std::string(rt::vbCrLf) + "Error: " + error.description,
                   rt::vbInformation, "Funciones generales de ficheros:booCopiarFichero");
        return false;
    }
}

}  // namespace WMZ_FIC
