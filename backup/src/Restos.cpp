/*
 * Deletes what ended processes left behind, taking the process number from each item's name.
 * ProcesoDeResto reads file names and LimpiarCarpetasTrabajo parses folder names itself; both rely
 * on booTerminado before anything is removed. A name that does not fit a known form yields no
 * process, and its item is kept.
 */
#include "Restos.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "rt/files.h"

namespace gescs::detail {

namespace fs = std::filesystem;

namespace {

// booParteSegura in Restaurar.cpp refuses stored names that contain this same text, so both places
// must change together.
constexpr std::string_view kMarca = ".~DPX";

// The default limit of ten digits keeps std::stoll in Proceso from overflowing. Callers that pass
// 20 only check the digits and never convert them.
bool booDigitos(std::string_view p_strTexto, size_t p_lngMaximo = 10) {
    return !p_strTexto.empty() && p_strTexto.size() <= p_lngMaximo &&
           p_strTexto.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<pid_t> Proceso(std::string_view p_strNumero) {
    if (!booDigitos(p_strNumero)) return std::nullopt;
    const long long numero = std::stoll(std::string(p_strNumero));
    // Zero must not reach kill, where it means the caller's own process group. The upper bound
    // protects the cast: 4294967297 has ten digits but would be cut to 1 in a 32-bit pid_t.
    if (numero <= 0 || numero > 0x3FFFFFFF) return std::nullopt;
    return static_cast<pid_t>(numero);
}

// The older forms after the mark: "<process>_<count>[_<computer>]", then
// optionally ".<process>.<digits>.tmp" with the same process.
std::optional<pid_t> ProcesoDeFormaAnterior(std::string_view p_strCola) {
    // For "1234_5_0a1b2c3d.1234.99.tmp" the base is "1234_5_0a1b2c3d", the process "1234", the
    // count "5" and the tag "0a1b2c3d", which must be this computer's. The rest, without ".tmp",
    // is "1234.99": it must repeat the process and end in digits. The result is 1234.
    const size_t punto = p_strCola.find('.');
    const std::string_view base = p_strCola.substr(0, punto);
    const size_t primera = base.find('_');
    if (primera == std::string_view::npos) return std::nullopt;
    const std::string_view proceso = base.substr(0, primera);
    const std::string_view resto = base.substr(primera + 1);
    const size_t segunda = resto.find('_');
    if (!booDigitos(resto.substr(0, segunda), 20)) return std::nullopt;
    if (segunda != std::string_view::npos && resto.substr(segunda + 1) != strEtiquetaEquipo())
        return std::nullopt;
    if (punto != std::string_view::npos) {
        std::string_view preparado = p_strCola.substr(punto + 1);
        constexpr std::string_view kTmp = ".tmp";
        if (preparado.size() <= kTmp.size() || preparado.substr(preparado.size() - kTmp.size()) != kTmp)
            return std::nullopt;
        preparado.remove_suffix(kTmp.size());
        const size_t otro = preparado.find('.');
        if (otro == std::string_view::npos || preparado.substr(0, otro) != proceso ||
            !booDigitos(preparado.substr(otro + 1), 20))
            return std::nullopt;
    }
    return Proceso(proceso);
}

// A process that cannot be signalled for want of permission is alive.
bool booTerminado(pid_t p_Proceso) {
    // Signal 0 delivers nothing and only tests whether the process exists. A number since reused
    // by another process counts as alive, so the leftover waits for a later clean-up.
    return p_Proceso != ::getpid() && ::kill(p_Proceso, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string strEtiquetaEquipo() {
    return rt::ComputerTag();
}

std::optional<pid_t> ProcesoDeResto(std::string_view p_strNombre) {
    if (const std::optional<long> dueno = rt::WorkFileOwner(p_strNombre)) return static_cast<pid_t>(*dueno);
    // The last mark counts, and it needs a name before it: "datos.~DPX1234_5" gives 1234, while
    // ".~DPX1234_5" gives nothing.
    const size_t marca = p_strNombre.rfind(kMarca);
    if (marca == std::string_view::npos || marca == 0) return std::nullopt;
    return ProcesoDeFormaAnterior(p_strNombre.substr(marca + kMarca.size()));
}

void LimpiarRestos(std::string_view p_strCarpeta) {
    std::error_code ec;
    for (fs::directory_iterator it(std::string(p_strCarpeta), ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::optional<pid_t> proceso = ProcesoDeResto(it->path().filename().string());
        struct stat datos {};
        if (!proceso || ::lstat(it->path().c_str(), &datos) != 0 || !S_ISREG(datos.st_mode) ||
            !booTerminado(*proceso))
            continue;
        // A separate error code keeps a failed removal from ending the loop, whose condition tests
        // ec.
        std::error_code estado;
        fs::remove(it->path(), estado);
    }
}

void LimpiarRestosConCopias(std::string_view p_strCarpeta) {
    LimpiarRestos(p_strCarpeta);
    const fs::path copias = fs::path(std::string(p_strCarpeta)) / "_bak";
    struct stat datos {};
    // The check is made here because LimpiarRestos would open a link to a folder and clean the
    // place it points to.
    if (::lstat(copias.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode)) LimpiarRestos(copias.string());
}

void LimpiarCarpetasTrabajo(std::string_view p_strTemporal) {
    std::error_code ec;
    for (fs::directory_iterator it(std::string(p_strTemporal), ec), fin; !ec && it != fin; it.increment(ec)) {
        // "DPX<process>_<computer>_XXXXXX"
        const std::string nombre = it->path().filename().string();
        if (nombre.rfind("DPX", 0) != 0) continue;
        const std::string_view cola = std::string_view(nombre).substr(3);
        const size_t primera = cola.find('_');
        if (primera == std::string_view::npos) continue;
        const std::optional<pid_t> proceso = Proceso(cola.substr(0, primera));
        const std::string_view resto = cola.substr(primera + 1);
        struct stat datos {};
        // The length test comes first so that resto[8] is in range: "0a1b2c3d_Ab12Cd" is 8 + 1 + 6
        // characters. The owner must be the current user, since other users may share the
        // temporary folder.
        if (!proceso || resto.size() != 8 + 1 + 6 || resto[8] != '_' ||
            resto.substr(0, 8) != strEtiquetaEquipo() || ::lstat(it->path().c_str(), &datos) != 0 ||
            !S_ISDIR(datos.st_mode) || datos.st_uid != ::geteuid() || !booTerminado(*proceso))
            continue;
        std::error_code estado;
        fs::remove_all(it->path(), estado);
    }
}

}  // namespace gescs::detail
