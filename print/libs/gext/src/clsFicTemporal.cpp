#include "gext/clsFicTemporal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "rt/app.h"
#include "rt/files.h"
#include "win/folders.h"

namespace gext {

namespace {

namespace fs = std::filesystem;

// What the names of this program's files begin with, before the mark.
std::string Raiz() {
    return "DPX" + rt::App().exeName;
}

constexpr std::string_view kMarca = ".~DPX";

// The host folder of the temporary files; empty when there is none.
fs::path CarpetaTemporal() {
    std::string buffer;
    const uint32_t n = win::GetTempPath(1024, buffer);
    if (n == 0 || n >= 1024) return {};
    return rt::HostPath(buffer.substr(0, n));
}

// A process that cannot be signalled for want of permission still runs.
bool booTerminado(long p_lngProceso) {
    const pid_t proceso = static_cast<pid_t>(p_lngProceso);
    return proceso != ::getpid() && ::kill(proceso, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string clsFicTemporal::strGetTempPath() {
    try {
        std::string buffer;
        const uint32_t n = win::GetTempPath(1024, buffer);
        if (n == 0 || n >= 1024) return {};
        return buffer.substr(0, n);
    } catch (...) {
        return {};
    }
}

std::string clsFicTemporal::strCrear() {
    try {
        const std::string folder = strGetTempPath();
        if (folder.empty()) return {};
        const fs::path host = rt::HostPath(folder);
        static std::atomic<uint64_t> contador{0};
        for (int intento = 0; intento < 100; ++intento) {
            const std::string nombre = rt::WorkFileName(Raiz(), contador.fetch_add(1));
            const int fd =
                ::open((host / nombre).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                return folder + nombre;
            }
            // A name taken (by an earlier process of the same number) is
            // passed over; any other failure ends the attempt.
            if (errno != EEXIST) return {};
        }
        return {};
    } catch (...) {
        return {};
    }
}

void LimpiarTemporalesTerminados() {
    try {
        const fs::path carpeta = CarpetaTemporal();
        if (carpeta.empty()) return;
        const std::string raiz = Raiz();
        std::error_code ec;
        for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
            const std::string nombre = it->path().filename().string();
            // A run killed while it wrote one of its files leaves the copy
            // that was to take the file's place beside it.
            const std::string trabajo = rt::StagedFileTarget(nombre).value_or(nombre);
            const size_t marca = trabajo.rfind(kMarca);
            if (marca == std::string::npos || trabajo.compare(0, marca, raiz) != 0) continue;
            // The process that made the work file, and the one that wrote
            // the file found (the same, but for a copy in writing).
            const std::optional<long> creador = rt::WorkFileOwner(trabajo);
            const std::optional<long> proceso = rt::WorkFileOwner(nombre);
            struct stat datos {};
            if (!creador || !proceso || ::lstat(it->path().c_str(), &datos) != 0 || !S_ISREG(datos.st_mode) ||
                datos.st_uid != ::geteuid() || !booTerminado(*creador) || !booTerminado(*proceso))
                continue;
            ::unlink(it->path().c_str());
        }
    } catch (...) {
    }
}

}  // namespace gext
