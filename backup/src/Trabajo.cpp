/*
 * Gives one operation its private work files, replaces a destination only with a finished file,
 * and checks databases expanded from an archive before their rows are read. The work object
 * registers itself in the manager's trabajo_ while it lives, and the manager's other steps take
 * their files through that pointer, so they must run within its lifetime. A replacement is written
 * to the intermediate's path first and takes the final name when Sustituir is called. Cleaning up
 * is best effort throughout: its failures never stop an operation.
 */
#include "Trabajo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Colocacion.h"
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

// An empty answer means that there is no temporary folder; strNuevoFichero turns it into
// PathNotFound.
std::string TemporalesDelSistema() {
    gext::clsFicTemporal temporal;
    const std::string temporales = temporal.strGetTempPath();
    return temporales.empty() ? std::string() : rt::HostPathString(temporales);
}

}  // namespace

clsGestorCopiaSeguridad::Trabajo::Trabajo(clsGestorCopiaSeguridad& p_Gestor) : gestor_(p_Gestor) {
    gestor_.trabajo_ = this;
    try {
        if (!rt::Trim(gestor_.strRuta).empty())
            detail::LimpiarRestosConCopias(rt::HostPathString(gestor_.strRuta));
        detail::LimpiarCarpetasTrabajo(TemporalesDelSistema());
    } catch (...) {
    }
}

clsGestorCopiaSeguridad::Trabajo::~Trabajo() {
    // Cleared before the early return, so that the manager keeps no pointer to a finished
    // operation even when no work file was ever asked for.
    gestor_.trabajo_ = nullptr;
    if (carpeta_.empty()) return;
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
}

std::string clsGestorCopiaSeguridad::Trabajo::strNuevoFichero() {
    // The folder is made at the first request and serves all later ones.
    if (carpeta_.empty()) {
        const std::string temporales = TemporalesDelSistema();
        if (temporales.empty()) rt::Raise(rt::err::PathNotFound);
        std::string plantilla =
            temporales + "/DPX" + std::to_string(::getpid()) + "_" + detail::strEtiquetaEquipo() + "_XXXXXX";
        // mkdtemp writes the name it chose over the X's, in the string's own buffer. carpeta_
        // takes it only after success, so the destructor never removes a folder that this object
        // did not make.
        if (!::mkdtemp(plantilla.data())) rt::Raise(rt::err::PermissionDenied);
        carpeta_ = plantilla;
    }
    std::string nombre;
    if (win::GetTempFileName(carpeta_, "DPX", 0, nombre) == 0) rt::Raise(rt::err::PermissionDenied);
    return nombre;
}

namespace detail {

std::function<int(int)>& SincronizacionDelSistema() {
    static std::function<int(int)> sincronizar = [](int p_lngFd) { return ::fsync(p_lngFd); };
    return sincronizar;
}

int ErrorAlSincronizar(int p_lngFd) {
    // A replaced sync function may fail without setting errno. Zeroing it first keeps an older
    // error from being reported; the failure then counts as EIO.
    errno = 0;
    if (SincronizacionDelSistema()(p_lngFd) == 0) return 0;
    const int error = errno != 0 ? errno : EIO;
    return error == EINVAL || error == EROFS ? 0 : error;
}

void Sincronizar(int p_lngFd) {
    if (const int error = ErrorAlSincronizar(p_lngFd)) rt::RaiseSystemError(error);
}

FicheroIntermedio::FicheroIntermedio(std::string_view p_strDestino)
    : destino_(rt::HostPathString(p_strDestino)) {
    // One counter for the whole process: two intermediates of the same destination, or two
    // attempts of one, ask for different numbers.
    static std::atomic<unsigned> contador{0};
    const fs::path destino(destino_);
    for (int intento = 0; intento < 100 && ruta_.empty(); ++intento) {
        // In the destination's own folder, so that the final rename stays within one file system.
        const fs::path candidato =
            destino.parent_path() / rt::WorkFileName(destino.stem().string(), contador.fetch_add(1));
        // O_EXCL makes the call fail when the name is taken, so an existing file is never opened
        // or cut. Only that failure (EEXIST) leads to another attempt, up to 100; any other error
        // is raised at once.
        const int fd = ::open(candidato.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ruta_ = candidato.string();
        } else if (errno != EEXIST) {
            rt::RaiseSystemError(errno);
        }
    }
    if (ruta_.empty()) rt::Raise(rt::err::FileAlreadyExists);
}

FicheroIntermedio::~FicheroIntermedio() {
    if (hecho_) return;
    std::error_code ec;
    fs::remove(ruta_, ec);
}

int FicheroIntermedio::Sustituir() {
    std::error_code ec;
    struct stat anterior {};
    // The mask drops the file type and keeps the mode bits: 0100644 gives 0644. With no earlier
    // file the mode stays 0600.
    if (::stat(destino_.c_str(), &anterior) == 0) fs::permissions(ruta_, fs::perms(anterior.st_mode & 07777), ec);
    {
        const Descriptor fichero(::open(ruta_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!fichero.valido()) rt::RaiseSystemError(errno);
        // The contents must reach the disk before the rename; otherwise a power cut could leave
        // the destination's name on an incomplete file.
        Sincronizar(fichero.fd());
    }
    fs::rename(ruta_, destino_, ec);
    if (ec) rt::RaiseSystemError(ec.value());
    // Set before the folder is synced: the work name is gone by now, and an error from here on is
    // answered to the caller, not raised.
    hecho_ = true;
    const fs::path padre = fs::path(destino_).parent_path();
    // A bare file name has an empty parent, which stands for the current folder.
    const Descriptor carpeta(::open(padre.empty() ? "." : padre.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!carpeta.valido()) return errno;
    return ErrorAlSincronizar(carpeta.fd());
}

void EstablecerPuntero(int32_t p_lngPuntero) {
    try {
        if (const auto& establecer = ServiciosActuales().establecerPuntero) establecer(p_lngPuntero);
    } catch (...) {
    }
}

// The hourglass is shown only when the current pointer could be read, since otherwise the
// destructor would have nothing to put back.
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
        // Only an error that is neither a lock nor a refusal means "no database" and gives null;
        // booSalvar then saves the file without holding it.
        if (booEnUso(e.number()) || e.refusal() != db::DbError::Refusal::None) throw;
        return nullptr;
    }
}

// Answers a reference to the one shared object, so a change made through it applies to every later
// OpcionesCopia() without arguments.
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
        // Uses the default budgets, not the shared ones, so lowering those of the preview does not
        // change this verdict.
        db::DatabasePtr base = db::OpenDatabase(p_strRuta, true, true, OpcionesCopia(Limites{}));
        const bool propio = EsquemaDe(*base) == p_Esperado;
        // Closed before the second stage, which opens the same file exclusively again.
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
        // SQLite answers a single row "ok" for a sound file and rows describing the problems
        // otherwise, so the first row decides.
        const bool sana = !comprobacion->Eof() && comprobacion->Fields()[0].Text() == "ok";
        comprobacion->Close();
        base->Close();
        return sana ? Comprobacion::Sana : Comprobacion::Danada;
    } catch (...) {
        return Comprobacion::Danada;
    }
}

// Answers false only for a statement canceled by its budgets. A file that does not open for
// another reason gives true, as does a query that fails, because neither shows a reading without
// bound.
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
    // The answer is already settled; an error on closing does not change it.
    try {
        base->Close();
    } catch (...) {
    }
    return acotada;
}

}  // namespace detail

}  // namespace gescs
