#include "Trabajo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "gescs/Servicios.h"
#include "gext/clsFicTemporal.h"
#include "rt/error.h"
#include "rt/files.h"
#include "win/folders.h"

namespace gescs {

namespace fs = std::filesystem;

clsGestorCopiaSeguridad::Trabajo::Trabajo(clsGestorCopiaSeguridad& p_Gestor) : gestor_(p_Gestor) {
    gestor_.trabajo_ = this;
}

clsGestorCopiaSeguridad::Trabajo::~Trabajo() {
    gestor_.trabajo_ = nullptr;
    if (carpeta_.empty()) return;
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
}

std::string clsGestorCopiaSeguridad::Trabajo::strNuevoFichero() {
    if (carpeta_.empty()) {
        gext::clsFicTemporal temporal;
        const std::string temporales = temporal.strGetTempPath();
        if (temporales.empty()) rt::Raise(rt::err::PathNotFound);
        std::string plantilla = rt::HostPathString(temporales) + "/DPXXXXXXX";
        if (!::mkdtemp(plantilla.data())) rt::Raise(rt::err::PermissionDenied);
        carpeta_ = plantilla;
    }
    std::string nombre;
    if (win::GetTempFileName(carpeta_, "DPX", 0, nombre) == 0) rt::Raise(rt::err::PermissionDenied);
    return nombre;
}

namespace detail {

namespace {

// Writes what the system holds of a file or folder to disk.
void Sincronizar(const fs::path& p_Ruta) {
    const int fd = ::open(p_Ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

[[noreturn]] void FalloSistema(const std::error_code& ec) {
    rt::Raise(ec == std::errc::permission_denied ? rt::err::PermissionDenied : rt::err::PathFileAccess,
              rt::ErrorDescription(ec == std::errc::permission_denied ? rt::err::PermissionDenied
                                                                      : rt::err::PathFileAccess) +
                  " (" + ec.message() + ")");
}

}  // namespace

FicheroIntermedio::FicheroIntermedio(std::string_view p_strDestino)
    : destino_(rt::HostPathString(p_strDestino)) {
    static std::atomic<unsigned> contador{0};
    const fs::path destino(destino_);
    for (int intento = 0; intento < 100 && ruta_.empty(); ++intento) {
        fs::path candidato = destino;
        candidato.replace_extension(".~DPX" + std::to_string(::getpid()) + "_" +
                                    std::to_string(contador.fetch_add(1)));
        const int fd = ::open(candidato.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ruta_ = candidato.string();
        } else if (errno != EEXIST) {
            FalloSistema(std::error_code(errno, std::generic_category()));
        }
    }
    if (ruta_.empty()) rt::Raise(rt::err::FileAlreadyExists);
}

FicheroIntermedio::~FicheroIntermedio() {
    if (hecho_) return;
    std::error_code ec;
    fs::remove(ruta_, ec);
}

void FicheroIntermedio::Sustituir() {
    std::error_code ec;
    struct stat anterior {};
    if (::stat(destino_.c_str(), &anterior) == 0) fs::permissions(ruta_, fs::perms(anterior.st_mode & 07777), ec);
    Sincronizar(ruta_);
    fs::rename(ruta_, destino_, ec);
    if (ec) FalloSistema(ec);
    hecho_ = true;
    Sincronizar(fs::path(destino_).parent_path().empty() ? fs::path(".") : fs::path(destino_).parent_path());
}

void EstablecerPuntero(int32_t p_lngPuntero) {
    try {
        if (const auto& establecer = ServiciosActuales().establecerPuntero) establecer(p_lngPuntero);
    } catch (...) {
    }
}

Puntero::Puntero() {
    try {
        if (const auto& actual = ServiciosActuales().punteroActual) {
            anterior_ = actual();
            anotado_ = true;
        }
    } catch (...) {
    }
    if (anotado_) EstablecerPuntero(vbHourglass);
}

Puntero::~Puntero() {
    if (anotado_) EstablecerPuntero(anterior_);
}

bool booEnUso(int p_lngError) {
    return p_lngError == db::err::FileInUse || p_lngError == db::err::OpenedExclusively;
}

db::DatabasePtr RetenerBaseDatos(std::string_view p_strRuta) {
    try {
        return db::OpenDatabase(p_strRuta, true, true);
    } catch (const db::DbError& e) {
        if (booEnUso(e.number())) throw;
        return nullptr;
    }
}

// The structure check runs as a table-valued pragma, which a read-only
// connection of the database layer does not allow; the file is a work copy
// that nobody else opens, and nothing is written to it.
bool booBaseDatosValida(std::string_view p_strRuta, bool p_booComprobarEstructura) {
    try {
        db::DatabasePtr base = db::OpenDatabase(p_strRuta, true, false);
        bool sana = true;
        if (p_booComprobarEstructura) {
            db::RecordsetPtr comprobacion = base->OpenRecordset("SELECT * FROM pragma_quick_check");
            sana = !comprobacion->Eof() && comprobacion->Fields()[0].Text() == "ok";
            comprobacion->Close();
        }
        base->Close();
        return sana;
    } catch (...) {
        return false;
    }
}

}  // namespace detail

}  // namespace gescs
