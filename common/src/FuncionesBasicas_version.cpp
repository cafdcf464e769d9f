// The version of the running program and the version stamp of the printed
// declarations.
#include "common/FuncionesBasicas.h"

#include <mutex>

#include "rt/strings.h"

namespace FuncionesBasicas {

namespace {
std::mutex g_mutexVersion;
VersionPrograma g_version;
}  // namespace

void EstablecerVersionPrograma(const VersionPrograma& p_Version) {
    std::lock_guard<std::mutex> lock(g_mutexVersion);
    g_version = p_Version;
}

VersionPrograma versionPrograma() {
    std::lock_guard<std::mutex> lock(g_mutexVersion);
    return g_version;
}

std::string strVersionModulo(const std::function<bool()>& p_BooDpx, const std::string& p_strTexto) {
    std::string sello;
    try {
        const std::string sufijo = rt::Trim(p_strTexto).empty() ? std::string() : "-" + p_strTexto;
        const std::string marca = p_BooDpx && p_BooDpx() ? "1" : "2";
        const VersionPrograma v = versionPrograma();
        sello = "V" + std::to_string(v.major) + "." + std::to_string(v.minor);
        if (v.revision > 0) sello += "." + std::to_string(v.revision);
        sello += " " + marca + sufijo;
    } catch (...) {
        // The stamp built so far.
    }
    return sello;
}

}  // namespace FuncionesBasicas
