// Copying a file with a report of the failure.
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

#include "common/WMZ_FIC.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"

namespace WMZ_FIC {

namespace {

constexpr size_t kBloque = 64 * 1024;

// A path as the box shows it: as the host spells it, with its separator
// only (the system builds paths with "\", which the host does not use).
std::string Mostrada(std::string_view p_strRuta) {
    if (p_strRuta.empty()) return {};
    try {
        return rt::HostPathString(p_strRuta);
    } catch (...) {
        return std::string(p_strRuta);
    }
}

// Runs the copy; a failure shows the box and answers False.
template <class F>
bool ConCaja(std::string_view p_strOrigen, std::string_view p_strDestino, F&& p_Copia) {
    try {
        p_Copia();
        return true;
    } catch (...) {
        const rt::ErrInfo error = rt::CurrentError(std::current_exception());
        rt::MsgBox("Origen: " + Mostrada(p_strOrigen) + std::string(rt::vbCrLf) + "Destino: " +
                       Mostrada(p_strDestino) + std::string(rt::vbCrLf) + "Error: " + error.description,
                   rt::vbInformation, "Funciones generales de ficheros:booCopiarFichero");
        return false;
    }
}

}  // namespace

bool booCopiarFichero(std::string_view p_strOrigen, std::string_view p_strDestino) {
    return ConCaja(p_strOrigen, p_strDestino, [&] { rt::FileCopy(p_strOrigen, p_strDestino); });
}

void CopiarFicheroPrivado(std::string_view p_strOrigen, std::string_view p_strDestino) {
    rt::BinaryFile origen = rt::BinaryFile::Open(p_strOrigen, rt::Access::Read);
    // Copying a file onto itself would remove it.
    struct stat deOrigen, deDestino;
    if (::fstat(origen.Descriptor(), &deOrigen) == 0 && !p_strDestino.empty() &&
        ::stat(rt::HostPath(p_strDestino).c_str(), &deDestino) == 0 && deOrigen.st_dev == deDestino.st_dev &&
        deOrigen.st_ino == deDestino.st_ino)
        rt::Raise(rt::err::PermissionDenied);
    FicheroPrivado copia = FicheroPrivado::Crear(p_strDestino);
    try {
        for (std::string bloque = origen.Read(kBloque); !bloque.empty(); bloque = origen.Read(kBloque))
            copia.Escribir(bloque);
        copia.Close();
    } catch (...) {
        // No half copy stays behind.
        try {
            copia.Close();
        } catch (...) {
        }
        ::unlink(rt::HostPath(p_strDestino).c_str());
        throw;
    }
    origen.Close();
}

bool booCopiarFicheroPrivado(std::string_view p_strOrigen, std::string_view p_strDestino) {
    return ConCaja(p_strOrigen, p_strDestino, [&] { CopiarFicheroPrivado(p_strOrigen, p_strDestino); });
}

}  // namespace WMZ_FIC
