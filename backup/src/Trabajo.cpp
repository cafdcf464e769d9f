#include "Trabajo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/WMZ_BAS.h"
#include "gescs/Servicios.h"
#include "gext/clsFicTemporal.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "win/folders.h"

namespace gescs {

namespace fs = std::filesystem;

namespace {

std::string TemporalesDelSistema() {
    gext::clsFicTemporal temporal;
    const std::string temporales = temporal.strGetTempPath();
    return temporales.empty() ? std::string() : rt::HostPathString(temporales);
}

}  // namespace

clsGestorCopiaSeguridad::Trabajo::Trabajo(clsGestorCopiaSeguridad& p_Gestor) : gestor_(p_Gestor) {
    gestor_.trabajo_ = this;
    try {
        if (!rt::Trim(gestor_.strRuta).empty()) detail::LimpiarRestos(rt::HostPathString(gestor_.strRuta));
        detail::LimpiarCarpetasTrabajo(TemporalesDelSistema());
    } catch (...) {
    }
}

clsGestorCopiaSeguridad::Trabajo::~Trabajo() {
    gestor_.trabajo_ = nullptr;
    if (carpeta_.empty()) return;
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
}

std::string clsGestorCopiaSeguridad::Trabajo::strNuevoFichero() {
    if (carpeta_.empty()) {
        const std::string temporales = TemporalesDelSistema();
        if (temporales.empty()) rt::Raise(rt::err::PathNotFound);
        std::string plantilla =
            temporales + "/DPX" + std::to_string(::getpid()) + "_" + detail::strEtiquetaEquipo() + "_XXXXXX";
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
                                    std::to_string(contador.fetch_add(1)) + "_" + strEtiquetaEquipo());
        const int fd = ::open(candidato.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

Limites& LimitesDeLasCopias() {
    static Limites limites;
    return limites;
}

db::OpenOptions OpcionesCopia(const Limites& p_Limites) {
    db::OpenOptions opciones;
    opciones.untrusted = true;
    opciones.stepBudget = p_Limites.pasos;
    opciones.timeLimit = p_Limites.tiempo;
    opciones.byteBudget = p_Limites.bytes;
    return opciones;
}

db::OpenOptions OpcionesCopia() {
    return OpcionesCopia(LimitesDeLasCopias());
}

Comprobacion ComprobarCopia(std::string_view p_strRuta, const std::vector<ObjetoEsquema>& p_Esperado) {
    try {
        db::DatabasePtr base = db::OpenDatabase(p_strRuta, true, true, OpcionesCopia(Limites{}));
        const bool propio = EsquemaDe(*base) == p_Esperado;
        base->Close();
        if (!propio) return Comprobacion::EsquemaAjeno;
    } catch (const db::DbError& e) {
        // A schema that takes more than the budgets to read is no schema of
        // ours.
        return e.number() == db::err::Canceled ? Comprobacion::EsquemaAjeno : Comprobacion::NoEsBaseDatos;
    } catch (...) {
        return Comprobacion::NoEsBaseDatos;
    }
    // SQLite's integrity check: every page, every record, every index
    // against its table, NOT NULL. It runs as a table-valued pragma, which a
    // read-only connection of the database layer does not allow; the file is
    // a work copy that nobody else opens, and nothing is written to it. It
    // takes no budget: its work grows with the file, whose size the archive
    // bounds, over a schema now known to be the installation's. The schema's
    // own CHECK constraints (the declared sizes and types of the values) are
    // not evaluated again row by row: that would take as long as the rest of
    // the check, and a value they refuse harms no structure.
    try {
        db::OpenOptions opciones;
        opciones.untrusted = true;
        db::DatabasePtr base = db::OpenDatabase(p_strRuta, true, false, opciones);
        base->Execute("PRAGMA ignore_check_constraints = ON");
        db::RecordsetPtr comprobacion = base->OpenRecordset("SELECT * FROM pragma_integrity_check");
        const bool sana = !comprobacion->Eof() && comprobacion->Fields()[0].Text() == "ok";
        comprobacion->Close();
        base->Close();
        return sana ? Comprobacion::Sana : Comprobacion::Danada;
    } catch (...) {
        return Comprobacion::Danada;
    }
}

bool booLecturaAcotada(std::string_view p_strRuta, const rt::Collection& p_colConsultas) {
    db::DatabasePtr base;
    try {
        base = db::OpenDatabase(p_strRuta, true, true, OpcionesCopia());
    } catch (const db::DbError& e) {
        return e.number() != db::err::Canceled;
    } catch (...) {
        return true;
    }
    bool acotada = true;
    for (const rt::Variant& consulta : p_colConsultas) {
        try {
            base->OpenRecordset("SELECT * FROM " + consulta.ToStr(), db::dbOpenForwardOnly)->Close();
        } catch (const db::DbError& e) {
            if (e.number() == db::err::Canceled) acotada = false;
        } catch (...) {
        }
        if (!acotada) break;
    }
    try {
        base->Close();
    } catch (...) {
    }
    return acotada;
}

// ---- What killed operations leave behind ----------------------------------

namespace {

bool booDigitos(std::string_view p_strTexto) {
    return !p_strTexto.empty() && p_strTexto.size() <= 10 &&
           p_strTexto.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process of a work file's name, when the name is one and the file was
// made on this computer (or carries no computer, as older ones do).
std::optional<pid_t> ProcesoDe(std::string_view p_strCola, bool p_booEtiquetaExigida) {
    // "<process>_<count>[_<computer>]" or "<process>_<computer>_XXXXXX"
    const size_t primera = p_strCola.find('_');
    if (primera == std::string_view::npos) return std::nullopt;
    const std::string_view proceso = p_strCola.substr(0, primera);
    std::string_view resto = p_strCola.substr(primera + 1);
    if (!booDigitos(proceso)) return std::nullopt;
    if (p_booEtiquetaExigida) {
        if (resto.size() != 8 + 1 + 6 || resto[8] != '_' || resto.substr(0, 8) != strEtiquetaEquipo())
            return std::nullopt;
    } else {
        const size_t segunda = resto.find('_');
        if (!booDigitos(resto.substr(0, segunda))) return std::nullopt;
        if (segunda != std::string_view::npos && resto.substr(segunda + 1) != strEtiquetaEquipo())
            return std::nullopt;
    }
    const long numero = std::stol(std::string(proceso));
    if (numero <= 0 || numero > 0x3FFFFFFF) return std::nullopt;
    return static_cast<pid_t>(numero);
}

// A process that cannot be signalled for want of permission is alive.
bool booTerminado(pid_t p_Proceso) {
    return p_Proceso != ::getpid() && ::kill(p_Proceso, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string strEtiquetaEquipo() {
    static const std::string etiqueta = [] {
        uint32_t hash = 2166136261u;
        for (const unsigned char c : win::ComputerName()) hash = (hash ^ c) * 16777619u;
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", hash);
        return std::string(hex);
    }();
    return etiqueta;
}

void LimpiarRestos(std::string_view p_strCarpeta) {
    constexpr std::string_view kMarca = ".~DPX";
    std::error_code ec;
    for (fs::directory_iterator it(std::string(p_strCarpeta), ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        const size_t marca = nombre.rfind(kMarca);
        if (marca == std::string::npos || marca == 0) continue;
        const std::optional<pid_t> proceso =
            ProcesoDe(std::string_view(nombre).substr(marca + kMarca.size()), false);
        std::error_code estado;
        if (!proceso || !it->is_regular_file(estado) || it->is_symlink(estado) || !booTerminado(*proceso))
            continue;
        fs::remove(it->path(), estado);
    }
}

void LimpiarCarpetasTrabajo(std::string_view p_strTemporal) {
    std::error_code ec;
    for (fs::directory_iterator it(std::string(p_strTemporal), ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.rfind("DPX", 0) != 0) continue;
        const std::optional<pid_t> proceso = ProcesoDe(std::string_view(nombre).substr(3), true);
        struct stat datos {};
        if (!proceso || ::lstat(it->path().c_str(), &datos) != 0 || !S_ISDIR(datos.st_mode) ||
            datos.st_uid != ::geteuid() || !booTerminado(*proceso))
            continue;
        std::error_code estado;
        fs::remove_all(it->path(), estado);
    }
}

}  // namespace detail

}  // namespace gescs
