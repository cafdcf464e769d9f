#include "uqgen/clsFicheroTemporal.h"

#include "common/FuncionesBasicas.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "win/folders.h"

namespace uqgen {

clsFicheroTemporal::clsFicheroTemporal() {
    Olvidar();
}

void clsFicheroTemporal::Olvidar() {
    m_strNF_Temporal.clear();
    EstablecerCreado(false);
}

void clsFicheroTemporal::Borrar() {
    if (!m_booCreado) return;
    try {
        rt::Kill(m_strNF_Temporal);
    } catch (...) {
    }
    Olvidar();
}

bool clsFicheroTemporal::booReCrear() {
    if (!m_booCreado) return false;
    try {
        rt::WriteAllText(m_strNF_Temporal, "");
        return true;
    } catch (...) {
        return false;
    }
}

std::string clsFicheroTemporal::strCrear(const std::string& p_strPath,
                                         const std::optional<rt::Variant>& p_strPrefijo,
                                         const std::optional<rt::Variant>& p_intIndice) {
    try {
        if (m_booCreado) Olvidar();
        const std::string prefijo = p_strPrefijo ? rt::CStr(*p_strPrefijo) : std::string("_$$");
        const int16_t indice = p_intIndice ? rt::CInt(*p_intIndice) : int16_t{0};
        if (FuncionesBasicas::booStrVacio(m_strPath)) {
            m_strPath =
                FuncionesBasicas::booStrVacio(p_strPath) ? FuncionesBasicas::strGetTempPath() : p_strPath;
        }
        std::string nombre;
        const uint32_t unico = static_cast<uint16_t>(indice);
        if (win::GetTempFileName(m_strPath, prefijo, unico, nombre) == 0 || nombre.empty()) return {};
        EstablecerNombre(std::move(nombre));
        EstablecerCreado(true);
        return m_strNF_Temporal;
    } catch (...) {
        return {};
    }
}

}  // namespace uqgen
