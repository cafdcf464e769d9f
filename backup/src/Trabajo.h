#pragma once
// The work files of one operation of the backup manager, and the file
// services its steps share.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Esquema.h"
#include "Restos.h"
#include "db/db.h"
#include "gescs/clsGestorCopiaSeguridad.h"

namespace gescs {

// Work files (compressed copies, stored files cut out of an archive, their
// expanded copies) hold taxpayer data: they live in a folder of their own in
// the temporary folder, readable by the user alone (0700, files 0600), which
// goes with everything in it when the operation ends, however it ends. The
// folder's name carries the process and the computer, so that the folder of
// a process that was killed is removed by the next operation (see
// LimpiarRestos), which also removes the intermediate files such a process
// left in the working folder and the safety copies it had not finished in
// its "_bak".
class clsGestorCopiaSeguridad::Trabajo {
  public:
    explicit Trabajo(clsGestorCopiaSeguridad& p_Gestor);
    ~Trabajo();
    Trabajo(const Trabajo&) = delete;
    Trabajo& operator=(const Trabajo&) = delete;
    // A new empty work file; raises a run-time error when none can be made.
    std::string strNuevoFichero();

  private:
    clsGestorCopiaSeguridad& gestor_;
    std::string carpeta_;
};

namespace detail {

// The system's error of writing to disk what it holds of an open file or
// folder (a removable or network medium answers EIO for a write it could
// not make); 0 when the disk confirmed it. A descriptor that admits no sync
// (EINVAL) or lies on a read-only file system (EROFS) has nothing to write.
[[nodiscard]] int ErrorAlSincronizar(int p_lngFd);
// The same, raising that error.
void Sincronizar(int p_lngFd);
// The system's sync of a descriptor, through which every sync of the
// backup manager goes: tests replace it to make the disk refuse one.
std::function<int(int)>& SincronizacionDelSistema();

// A new empty file beside `p_strDestino` (in its folder, mode 0600, named
// like it with the extension ".~DPX<process>_<count>_<computer>", its name
// cut to fit as rt::WorkFileName cuts it) that takes the destination's place
// once it is complete; removed when it goes without having done so.
class FicheroIntermedio {
  public:
    explicit FicheroIntermedio(std::string_view p_strDestino);
    ~FicheroIntermedio();
    FicheroIntermedio(const FicheroIntermedio&) = delete;
    FicheroIntermedio& operator=(const FicheroIntermedio&) = delete;
    const std::string& strRuta() const { return ruta_; }
    // Writes the file to disk, gives it the mode of the file it replaces
    // (when there is one), and renames it over the destination; raises the
    // system's error when the file cannot be written to disk or renamed,
    // with the destination as it was. Answers the system's error of writing
    // the folder's new entry to disk after the rename, 0 when the disk
    // confirmed it: else the file has the destination's name, but it may
    // not be on disk.
    [[nodiscard]] int Sustituir();

  private:
    std::string destino_;
    std::string ruta_;
    bool hecho_ = false;
};

// The screen's mouse pointer: noted and turned into the hourglass while the
// object lives, then put back.
class Puntero {
  public:
    Puntero();
    ~Puntero();
    Puntero(const Puntero&) = delete;
    Puntero& operator=(const Puntero&) = delete;

  private:
    bool anotado_ = false;
    int32_t anterior_ = 0;
};

// Sets the screen's mouse pointer, when there is a screen.
void EstablecerPuntero(int32_t p_lngPuntero);

// A database file held open exclusively, read-only, or nothing when the
// file is no database; a file that cannot be held (held by another user,
// read-only, beyond the engine's path limit) raises the database layer's
// error (3045, 3051 or 3044).
db::DatabasePtr RetenerBaseDatos(std::string_view p_strRuta);
// True for the errors of a database held by another user.
bool booEnUso(int p_lngError);
// ---- Databases expanded from an archive ------------------------------------

// The budgets of one statement over an expanded copy: engine steps many
// times what the preview of a large real database needs and far too few for
// a query that never ends; wall time; and bytes of the rows read and of any
// single value the engine makes (so that no row is kept whole in memory).
struct Limites {
    int64_t pasos = 10'000'000;
    std::chrono::microseconds tiempo = std::chrono::seconds(30);
    int64_t bytes = int64_t{64} << 20;
};
// The budgets of the preview's statements (tests lower them).
Limites& LimitesDeLasCopias();
// How an expanded copy is opened: its schema came from outside, so it is not
// trusted, and its statements run within the budgets (by default those of
// the preview).
db::OpenOptions OpcionesCopia();
db::OpenOptions OpcionesCopia(const Limites& p_Limites);

// What the checks of an expanded copy found, in the order they run, before
// any statement reads its rows: it opens as a database; its schema is the
// one expected, object by object; SQLite's integrity check passes.
enum class Comprobacion { Sana, NoEsBaseDatos, EsquemaAjeno, Danada };
Comprobacion ComprobarCopia(std::string_view p_strRuta, const std::vector<ObjetoEsquema>& p_Esperado);
// False when reading one of the queries of the preview ("SELECT * FROM"
// its name) would run past the budgets; a query that fails for any other
// reason is left to the preview, which reports it.
bool booLecturaAcotada(std::string_view p_strRuta, const rt::Collection& p_colConsultas);

}  // namespace detail

}  // namespace gescs
