#include "uqgen/clsFicheroUnico.h"

#include <sys/stat.h>

#include "common/FuncionesBasicas.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace uqgen {

namespace {

// The open file still has the name: nobody deleted it between our open and
// our lock (a lock on a deleted file would guard nothing).
bool SigueEnSuSitio(const rt::BinaryFile& f, const std::string& nombre) {
    struct stat abierto {};
    struct stat enDisco {};
    if (fstat(f.Descriptor(), &abierto) != 0) return false;
    if (stat(rt::HostPathString(nombre).c_str(), &enDisco) != 0) return false;
    return abierto.st_dev == enDisco.st_dev && abierto.st_ino == enDisco.st_ino;
}

// Opens the file for writing, creating it when missing, under the lock that
// keeps every other opener out; only then empties it, so a file somebody
// else holds is never touched. Null when the file is held elsewhere or
// cannot be opened.
std::unique_ptr<rt::BinaryFile> AbrirExclusivo(const std::string& nombre) {
    for (int intento = 0; intento < 8; ++intento) {
        try {
            auto f = std::make_unique<rt::BinaryFile>(
                rt::BinaryFile::Open(nombre, rt::Access::Write, rt::Share::LockReadWrite));
            if (!SigueEnSuSitio(*f, nombre)) continue;  // deleted meanwhile: open it again
            f->Truncate(0);
            return f;
        } catch (...) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

clsFicheroUnico::clsFicheroUnico() = default;

clsFicheroUnico::~clsFicheroUnico() {
    booBorrar();
}

void clsFicheroUnico::strFileExt(std::string_view p_strFileExt) {
    try {
        if (FuncionesBasicas::booStrVacio(p_strFileExt) || p_strFileExt == ".") return;
        if (p_strFileExt.front() != '.') {
            m_strFileExt = "." + std::string(p_strFileExt);
        } else if (p_strFileExt.find('.', 1) == std::string_view::npos) {
            m_strFileExt = std::string(p_strFileExt);
        }
    } catch (...) {
    }
}

void clsFicheroUnico::strPath(std::string_view p_strPath) {
    try {
        if (FuncionesBasicas::booStrVacio(p_strPath)) return;
        m_strPath = FuncionesBasicas::strAddBS(p_strPath);
    } catch (...) {
    }
}

std::string clsFicheroUnico::strCrear(const std::optional<rt::Variant>& p_strPath,
                                      const std::optional<rt::Variant>& p_strPrefijo,
                                      const std::optional<rt::Variant>& p_intLongitud,
                                      const std::optional<rt::Variant>& p_strFileExt,
                                      const std::optional<rt::Variant>& p_intCodigoInicio) {
    try {
        if (booAbierto()) return {};
        if (p_strPath) strPath(rt::CStr(*p_strPath));
        if (p_strPrefijo) strPrefijo = rt::CStr(*p_strPrefijo);
        if (p_intLongitud) intLongitud = rt::CInt(*p_intLongitud);
        if (p_strFileExt) strFileExt(rt::CStr(*p_strFileExt));
        // A negative start code starts at 0.
        int64_t codigo = p_intCodigoInicio ? rt::CLng(*p_intCodigoInicio) : 0;
        if (codigo < 0) codigo = 0;

        if (m_strPath.empty() || intLongitud == 0) return {};
        if (!rt::FolderExists(m_strPath)) return {};
        const int32_t ancho = intLongitud - rt::Len(strPrefijo);
        if (ancho < 1) return {};
        int64_t mayor = INT32_MAX;
        if (ancho < 10) {
            mayor = 1;
            for (int32_t i = 0; i < ancho; ++i) mayor *= 10;
            mayor -= 1;
        }

        for (; codigo <= mayor; ++codigo) {
            const std::string texto =
                FuncionesBasicas::strAlinNumeroDer(std::to_string(codigo), static_cast<int16_t>(ancho), "0");
            const std::string nombre = strPrefijo + texto + m_strFileExt;
            const std::string completo = m_strPath + nombre;
            auto fichero = AbrirExclusivo(completo);
            if (!fichero) continue;
            m_fichero = std::move(fichero);
            m_strCodigo = texto;
            m_strFileName = nombre;
            return completo;
        }
        return {};
    } catch (...) {
        return {};
    }
}

bool clsFicheroUnico::booCerrar() {
    if (!m_fichero) return true;
    std::unique_ptr<rt::BinaryFile> fichero = std::move(m_fichero);
    try {
        fichero->Close();
        return true;
    } catch (...) {
        return false;
    }
}

bool clsFicheroUnico::booBorrar() {
    booCerrar();
    try {
        if (m_strFileName.empty()) return false;
        // The runtime refuses to delete a file that another opener holds: a
        // file reserved by somebody else since it was closed stays theirs.
        rt::Kill(m_strPath + m_strFileName);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace uqgen
