#pragma once
// Putting the checked copies of a restore in place, all or none, through
// folders held open: the working folder is opened once, each folder below it
// one component at a time without following links, and every file of the
// restore (the safety copy in "_bak", the journal moved beside it, the
// intermediate file, the final rename) is made relative to those folders,
// so that a folder swapped for a link after the checks cannot take any of
// them elsewhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/db.h"

namespace gescs::detail {

// A folder or file descriptor, closed when the object goes.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int p_lngFd) : fd_(p_lngFd) {}
    ~Descriptor();
    Descriptor(Descriptor&& p_Otro) noexcept : fd_(p_Otro.fd_) { p_Otro.fd_ = -1; }
    Descriptor& operator=(Descriptor&& p_Otro) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    bool valido() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// A 64-bit fingerprint of a run of bytes fed in pieces of any size, that
// tells a copy from the file it was made of when a byte differs. It is no
// cryptographic digest: the files it compares lie in folders of this user.
class Huella {
  public:
    void Agregar(const void* p_Datos, size_t p_lngBytes);
    // The fingerprint of every byte fed so far.
    uint64_t Valor() const;

  private:
    void Bloque(const unsigned char* p_Bloque);
    uint64_t carriles_[4] = {0x9E3779B185EBCA87u, 0xC2B2AE3D27D4EB4Fu, 0x165667B19E3779F9u, 0x85EBCA77C2B2AE63u};
    unsigned char pendiente_[32] = {};
    size_t pendientes_ = 0;
    uint64_t total_ = 0;
};

// Gives the work file `p_strTrabajo` of the held folder `p_Copias` ("_bak"),
// a whole safety copy already on disk, its numbered name: `p_strRaiz` (the
// replaced file's name without extension), the first number from 1 to
// `p_lngMaximo` for which nothing of that name exists (a link that leads
// nowhere takes its number too), and ".BAK". A name that appears meanwhile
// is never replaced: the next number is tried. The name taken, or nothing
// (the work file left as it was) when every number is taken.
std::optional<std::string> NombrarCopiaLibre(const Descriptor& p_Copias, const std::string& p_strTrabajo,
                                             const std::string& p_strRaiz, int32_t p_lngMaximo);

// A name of the working folder's tree that is not a folder any longer, or a
// link: the restore stops before anything changed.
class CarpetaCambiada : public rt::RuntimeError {
  public:
    explicit CarpetaCambiada(std::string p_strCarpeta);
    const std::string& strCarpeta() const { return carpeta_; }

  private:
    std::string carpeta_;
};

// The copy of a checked file beside its target differs from what was
// checked (its size or its fingerprint): the checked file changed in
// between.
class CopiaDistinta : public rt::RuntimeError {
  public:
    CopiaDistinta();
};

// Every file is in place, but the disk did not confirm the writing of the
// folders' new entries (the system's error is the error's own): the
// restored files may not be on disk. The safety copies of the replaced
// files, by their paths, were on disk before anything was replaced.
class SinConfirmar : public rt::RuntimeError {
  public:
    SinConfirmar(int p_lngError, std::vector<std::string> p_Copias);
    const std::vector<std::string>& Copias() const { return copias_; }

  private:
    std::vector<std::string> copias_;
};

// What became of the working folder when the files could not all be put in
// place.
enum class Estado {
    SinCambios,  // nothing had been replaced
    Repuestos,   // files already replaced were put back as they were
    SinReponer,  // some replaced files could not be put back
};

class Colocacion {
  public:
    // Holds the working folder (its real path, without following a link at
    // its end). Raises the runtime's error when it cannot be opened.
    explicit Colocacion(std::string_view p_strCarpetaTrabajo);
    // Undoes whatever has not been put in place for good.
    ~Colocacion();
    Colocacion(const Colocacion&) = delete;
    Colocacion& operator=(const Colocacion&) = delete;

    // Prepares one target, given by its path inside the working folder:
    // the folders to it held, the target held exclusively when it is a
    // database, its safety copy made in "_bak" (the first free number up to
    // `p_lngCopiasMaximas`), and the checked copy copied beside it under a
    // work name, its bytes compared with those that were checked (size
    // `p_lngTam`, fingerprint `p_lngHuella`). Nothing of the target changes
    // yet.
    // Raises CarpetaCambiada, CopiaDistinta, the database layer's error of a
    // target held by another user, or a runtime error; answers false when every safety
    // number is taken.
    bool Preparar(std::string_view p_strDestino, const std::string& p_strCopia, int64_t p_lngTam,
                  uint64_t p_lngHuella, int32_t p_lngCopiasMaximas);
    // Every prepared file takes its target's place (the target's journal, if
    // any, goes with its safety copy). When one cannot, those already
    // replaced are put back and the error is raised; `estado()` tells what
    // the working folder looks like then. Raises SinConfirmar, with every
    // file in place, when the disk does not confirm the folders' writing.
    void Sustituir();
    Estado estado() const { return estado_; }

    // Runs, in tests, before each prepared file takes its target's place,
    // with its position.
    static std::function<void(size_t)>& AntesDeSustituir();
    // Whether a checked file may be given a second name beside its target
    // instead of being copied there (tests turn it off to copy).
    static bool& Enlazar();

  private:
    struct Destino;
    void Deshacer();

    // The working folder, held; and its path, absolute and normal, below
    // which the targets are found.
    Descriptor trabajo_;
    std::string carpetaTrabajo_;
    std::vector<Destino> destinos_;
    Estado estado_ = Estado::SinCambios;
    // Everything put in place, or undone.
    bool terminado_ = false;
};

}  // namespace gescs::detail
