#include "Colocacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <tuple>

#include "Trabajo.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/trap.h"

namespace gescs::detail {

namespace fs = std::filesystem;

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor& Descriptor::operator=(Descriptor&& p_Otro) noexcept {
    if (this != &p_Otro) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = p_Otro.fd_;
        p_Otro.fd_ = -1;
    }
    return *this;
}

namespace {

constexpr uint64_t kPrimo1 = 0x9E3779B185EBCA87u;
constexpr uint64_t kPrimo2 = 0xC2B2AE3D27D4EB4Fu;

uint64_t Girar(uint64_t p_lngValor, int p_lngBits) {
    return (p_lngValor << p_lngBits) | (p_lngValor >> (64 - p_lngBits));
}

uint64_t Palabra(const unsigned char* p_Bytes) {
    uint64_t palabra = 0;
    std::memcpy(&palabra, p_Bytes, sizeof palabra);
    return palabra;
}

uint64_t Mezclar(uint64_t p_lngCarril, uint64_t p_lngPalabra) {
    return Girar(p_lngCarril + p_lngPalabra * kPrimo2, 31) * kPrimo1;
}

}  // namespace

void Huella::Bloque(const unsigned char* p_Bloque) {
    for (int i = 0; i < 4; ++i) carriles_[i] = Mezclar(carriles_[i], Palabra(p_Bloque + 8 * i));
}

void Huella::Agregar(const void* p_Datos, size_t p_lngBytes) {
    const auto* bytes = static_cast<const unsigned char*>(p_Datos);
    total_ += p_lngBytes;
    if (pendientes_ > 0) {
        const size_t tomar = std::min(p_lngBytes, sizeof pendiente_ - pendientes_);
        std::memcpy(pendiente_ + pendientes_, bytes, tomar);
        pendientes_ += tomar;
        bytes += tomar;
        p_lngBytes -= tomar;
        if (pendientes_ < sizeof pendiente_) return;
        Bloque(pendiente_);
        pendientes_ = 0;
    }
    for (; p_lngBytes >= sizeof pendiente_; bytes += sizeof pendiente_, p_lngBytes -= sizeof pendiente_) Bloque(bytes);
    std::memcpy(pendiente_, bytes, p_lngBytes);
    pendientes_ = p_lngBytes;
}

uint64_t Huella::Valor() const {
    uint64_t valor = total_;
    for (const uint64_t carril : carriles_) valor = Mezclar(valor, carril);
    for (size_t i = 0; i < pendientes_; ++i) valor = Mezclar(valor, pendiente_[i]);
    valor ^= valor >> 33;
    valor *= kPrimo2;
    valor ^= valor >> 29;
    return valor;
}

CarpetaCambiada::CarpetaCambiada(std::string p_strCarpeta)
    : rt::RuntimeError(rt::err::PathFileAccess, {}), carpeta_(std::move(p_strCarpeta)) {}

CopiaDistinta::CopiaDistinta() : rt::RuntimeError(rt::err::DeviceIO, {}) {}

SinConfirmar::SinConfirmar(int p_lngError, std::vector<std::string> p_Copias)
    : rt::RuntimeError(rt::SystemErrorNumber(p_lngError), rt::SystemErrorDescription(p_lngError)),
      copias_(std::move(p_Copias)) {}

namespace {

// Safety copies and work files are readable by their owner alone.
constexpr mode_t kPrivado = 0600;

// The folder `p_strNombre` inside the held folder, opened without following
// a link; a name that is a link or no folder is a changed folder.
Descriptor AbrirCarpeta(const Descriptor& p_Carpeta, const std::string& p_strNombre) {
    const int fd =
        ::openat(p_Carpeta.fd(), p_strNombre.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR) throw CarpetaCambiada(p_strNombre);
        rt::RaiseSystemError(errno);
    }
    return Descriptor(fd);
}

// What a name of a held folder is, without following a link: nothing when
// there is nothing of that name.
std::optional<struct stat> Datos(const Descriptor& p_Carpeta, const std::string& p_strNombre) {
    struct stat datos {};
    if (::fstatat(p_Carpeta.fd(), p_strNombre.c_str(), &datos, AT_SYMLINK_NOFOLLOW) == 0) return datos;
    if (errno != ENOENT) rt::RaiseSystemError(errno);
    return std::nullopt;
}

// Writes every byte, or raises the system's error.
void EscribirTodo(int p_lngFd, const char* p_Datos, size_t p_lngBytes) {
    while (p_lngBytes > 0) {
        const ssize_t n = ::write(p_lngFd, p_Datos, p_lngBytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) rt::RaiseSystemError(n < 0 ? errno : EIO);
        p_Datos += n;
        p_lngBytes -= static_cast<size_t>(n);
    }
}

// Copies everything the source gives into the target (only reads it when
// the target is -1); answers the bytes read and their fingerprint.
std::pair<int64_t, uint64_t> CopiarDescriptor(int p_lngOrigen, int p_lngDestino) {
    std::vector<char> trozo(256 * 1024);
    int64_t total = 0;
    Huella huella;
    for (;;) {
        const ssize_t leidos = ::read(p_lngOrigen, trozo.data(), trozo.size());
        if (leidos < 0 && errno == EINTR) continue;
        if (leidos < 0) rt::RaiseSystemError(errno);
        if (leidos == 0) break;
        huella.Agregar(trozo.data(), static_cast<size_t>(leidos));
        if (p_lngDestino >= 0) EscribirTodo(p_lngDestino, trozo.data(), static_cast<size_t>(leidos));
        total += leidos;
    }
    if (p_lngDestino >= 0) Sincronizar(p_lngDestino);
    return {total, huella.Valor()};
}

// A new file of a held folder, for this process alone; none (an invalid
// descriptor) when the name is taken.
Descriptor CrearFichero(const Descriptor& p_Carpeta, const std::string& p_strNombre) {
    const int fd = ::openat(p_Carpeta.fd(), p_strNombre.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivado);
    if (fd < 0 && errno != EEXIST) rt::RaiseSystemError(errno);
    return Descriptor(fd);
}

// A work name beside `p_strNombre`, as the runtime names work files: the
// form the clean-up of ended operations knows, within the system's limit of
// a name.
std::string NombreDeTrabajo(const std::string& p_strNombre) {
    static std::atomic<unsigned> contador{0};
    return rt::WorkFileName(fs::path(p_strNombre).stem().string(), contador.fetch_add(1));
}

}  // namespace

std::optional<std::string> NombrarCopiaLibre(const Descriptor& p_Copias, const std::string& p_strTrabajo,
                                             const std::string& p_strRaiz, int32_t p_lngMaximo) {
    for (int32_t n = 1; n <= p_lngMaximo; ++n) {
        const std::string candidato = p_strRaiz + std::to_string(n) + ".BAK";
        if (Datos(p_Copias, candidato)) continue;
        if (::renameat2(p_Copias.fd(), p_strTrabajo.c_str(), p_Copias.fd(), candidato.c_str(),
                        RENAME_NOREPLACE) == 0)
            return candidato;
        // A file system that cannot refuse to replace: a second name refuses.
        if (errno == EINVAL || errno == ENOSYS) {
            if (::linkat(p_Copias.fd(), p_strTrabajo.c_str(), p_Copias.fd(), candidato.c_str(), 0) == 0) {
                ::unlinkat(p_Copias.fd(), p_strTrabajo.c_str(), 0);
                return candidato;
            }
        }
        if (errno != EEXIST) rt::RaiseSystemError(errno);
    }
    return std::nullopt;
}

// One target: its folders held, its state before, and what the restore made
// for it.
struct Colocacion::Destino {
    Descriptor carpeta;          // the target's folder
    std::string nombre;          // the target's name in it
    db::DatabasePtr retenida;    // the target, held exclusively
    std::optional<mode_t> modo;  // the target's mode, when it existed
    Descriptor copias;           // its "_bak", when a safety copy was made
    std::string rutaCopias;      // the path of that "_bak"
    bool copiasCreada = false;   // "_bak" made by this restore
    std::string copiaTrabajo;    // the safety copy's work name in "_bak", until it is whole
    std::string copia;           // the safety copy's name in "_bak"
    std::string intermedio;      // the work file beside the target
    std::string diario;          // the target's journal, moved beside the safety copy
    bool sustituido = false;     // the work file took the target's name
};

Colocacion::Colocacion(std::string_view p_strCarpetaTrabajo) {
    const fs::path carpeta = rt::HostPath(p_strCarpetaTrabajo);
    carpetaTrabajo_ = fs::absolute(carpeta).lexically_normal().string();
    std::error_code ec;
    const fs::path real = fs::canonical(carpeta, ec);
    if (ec) rt::RaiseSystemError(ec.value());
    const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) rt::RaiseSystemError(errno);
    trabajo_ = Descriptor(fd);
}

Colocacion::~Colocacion() {
    Deshacer();
}

std::function<void(size_t)>& Colocacion::AntesDeSustituir() {
    static std::function<void(size_t)> gancho;
    return gancho;
}

bool& Colocacion::Enlazar() {
    static bool enlazar = true;
    return enlazar;
}

bool Colocacion::Preparar(std::string_view p_strDestino, const std::string& p_strCopia, int64_t p_lngTam,
                          uint64_t p_lngHuella, int32_t p_lngCopiasMaximas) {
    // The target below the working folder, as the path mapping found it.
    const fs::path relativa =
        fs::absolute(rt::HostPath(p_strDestino)).lexically_normal().lexically_relative(carpetaTrabajo_);
    if (relativa.empty() || *relativa.begin() == ".." || !relativa.has_filename())
        throw CarpetaCambiada(std::string(p_strDestino));
    Destino& d = destinos_.emplace_back();
    d.nombre = relativa.filename().string();
    d.carpeta = Descriptor(::fcntl(trabajo_.fd(), F_DUPFD_CLOEXEC, 0));
    if (!d.carpeta.valido()) rt::RaiseSystemError(errno);
    for (const fs::path& parte : relativa.parent_path())
        if (parte != ".") d.carpeta = AbrirCarpeta(d.carpeta, parte.string());

    // Held through the held folder (the system's name of a path relative
    // to a descriptor, where the system has one), so that it is this very
    // file that is held.
    const std::string porDescriptor = "/proc/self/fd/" + std::to_string(d.carpeta.fd());
    std::error_code ec;
    d.retenida = RetenerBaseDatos(fs::is_directory(porDescriptor, ec) ? porDescriptor + "/" + d.nombre
                                                                      : std::string(p_strDestino));
    if (const std::optional<struct stat> anterior = Datos(d.carpeta, d.nombre)) {
        if (!S_ISREG(anterior->st_mode)) throw CarpetaCambiada(d.nombre);
        d.modo = anterior->st_mode & 07777;
        // The safety copy: "_bak" made when missing; the copy written under
        // a work name, which the clean-up of ended operations knows, and
        // given the first free number (a link of that name takes it too)
        // only once it is whole and on disk, so that a numbered copy is
        // never a cut one.
        if (::mkdirat(d.carpeta.fd(), "_bak", 0777) == 0)
            d.copiasCreada = true;
        else if (errno != EEXIST)
            rt::RaiseSystemError(errno);
        d.copias = AbrirCarpeta(d.carpeta, "_bak");
        d.rutaCopias =
            (fs::path(carpetaTrabajo_) / relativa.parent_path() / "_bak").lexically_normal().string();
        Descriptor salida;
        for (int intento = 0; intento < 100 && d.copiaTrabajo.empty(); ++intento) {
            const std::string candidato = NombreDeTrabajo(d.nombre);
            salida = CrearFichero(d.copias, candidato);
            if (salida.valido()) d.copiaTrabajo = candidato;
        }
        if (d.copiaTrabajo.empty()) rt::RaiseSystemError(EEXIST);
        const Descriptor entrada(
            ::openat(d.carpeta.fd(), d.nombre.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!entrada.valido()) rt::RaiseSystemError(errno);
        CopiarDescriptor(entrada.fd(), salida.fd());
        std::optional<std::string> numerada = NombrarCopiaLibre(
            d.copias, d.copiaTrabajo, fs::path(d.nombre).stem().string(), p_lngCopiasMaximas);
        if (!numerada) return false;
        d.copia = std::move(*numerada);
        d.copiaTrabajo.clear();
        Sincronizar(d.copias.fd());
    }

    // The checked copy beside the target, compared with what was checked:
    // a second name of the checked file itself where both folders are on
    // one file system, else a copy of it.
    const std::string copia = rt::HostPathString(p_strCopia);
    for (int intento = 0; intento < 100 && d.intermedio.empty(); ++intento) {
        const std::string candidato = NombreDeTrabajo(d.nombre);
        Descriptor salida;
        int64_t bytes = 0;
        uint64_t huella = 0;
        if (Enlazar() && ::linkat(AT_FDCWD, copia.c_str(), d.carpeta.fd(), candidato.c_str(), 0) == 0) {
            d.intermedio = candidato;
            salida =
                Descriptor(::openat(d.carpeta.fd(), candidato.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            if (!salida.valido()) rt::RaiseSystemError(errno);
            std::tie(bytes, huella) = CopiarDescriptor(salida.fd(), -1);
        } else if (Enlazar() && errno == EEXIST) {
            continue;
        } else {
            salida = CrearFichero(d.carpeta, candidato);
            if (!salida.valido()) continue;
            d.intermedio = candidato;
            const Descriptor entrada(::open(copia.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            if (!entrada.valido()) rt::RaiseSystemError(errno);
            std::tie(bytes, huella) = CopiarDescriptor(entrada.fd(), salida.fd());
        }
        if (bytes != p_lngTam || huella != p_lngHuella) throw CopiaDistinta();
        if (d.modo && ::fchmod(salida.fd(), *d.modo) != 0) rt::RaiseSystemError(errno);
        Sincronizar(salida.fd());
    }
    if (d.intermedio.empty()) rt::RaiseSystemError(EEXIST);
    return true;
}

void Colocacion::Sustituir() {
    for (size_t i = 0; i < destinos_.size(); ++i) {
        Destino& d = destinos_[i];
        try {
            if (const auto& gancho = AntesDeSustituir()) gancho(i);
            // A journal left by an interrupted writer of the replaced file
            // goes with its safety copy: beside the restored file it would be
            // rolled into it.
            const std::string diario = d.nombre + "-journal";
            if (d.copias.valido() && Datos(d.carpeta, diario)) {
                const std::string junto = d.copia + "-journal";
                if (::renameat(d.carpeta.fd(), diario.c_str(), d.copias.fd(), junto.c_str()) != 0)
                    rt::RaiseSystemError(errno);
                d.diario = junto;
            }
            if (::renameat(d.carpeta.fd(), d.intermedio.c_str(), d.carpeta.fd(), d.nombre.c_str()) != 0)
                rt::RaiseSystemError(errno);
            d.sustituido = true;
        } catch (...) {
            Deshacer();
            throw;
        }
    }
    // Every file is in place: nothing is undone any more, since undoing
    // would need the disk that did not confirm the writing. The folders'
    // new entries are written to disk; when the disk does not confirm them,
    // the restored files may not be on it.
    terminado_ = true;
    int error = 0;
    std::vector<std::string> copias;
    for (Destino& d : destinos_) {
        for (const Descriptor* carpeta : {&d.carpeta, &d.copias}) {
            const int suyo = carpeta->valido() ? ErrorAlSincronizar(carpeta->fd()) : 0;
            if (error == 0) error = suyo;
        }
        if (d.retenida) rt::Quietly([&] { d.retenida->Close(); });
        if (!d.copia.empty()) copias.push_back(d.rutaCopias + "/" + d.copia);
    }
    if (error != 0) throw SinConfirmar(error, std::move(copias));
}

// Everything put back in reverse order: a replaced target gets its safety
// copy back under its name (it holds the replaced bytes), or goes when there
// was none; then the work files, the safety copies and the "_bak" folders
// this restore made go.
void Colocacion::Deshacer() {
    if (terminado_) return;
    terminado_ = true;
    bool repuestos = false;
    bool fallo = false;
    for (auto d = destinos_.rbegin(); d != destinos_.rend(); ++d) {
        if (d->sustituido) {
            bool bien = false;
            if (d->modo) {
                bien = ::fchmodat(d->copias.fd(), d->copia.c_str(), *d->modo, 0) == 0 &&
                       ::renameat(d->copias.fd(), d->copia.c_str(), d->carpeta.fd(), d->nombre.c_str()) == 0;
                if (bien) d->copia.clear();
            } else {
                bien = ::unlinkat(d->carpeta.fd(), d->nombre.c_str(), 0) == 0;
            }
            if (bien) {
                d->sustituido = false;
                repuestos = true;
            } else {
                fallo = true;
            }
        }
        if (!d->diario.empty() && !d->sustituido &&
            ::renameat(d->copias.fd(), d->diario.c_str(), d->carpeta.fd(),
                       (d->nombre + "-journal").c_str()) != 0)
            fallo = true;
        if (!d->intermedio.empty() && !d->sustituido) ::unlinkat(d->carpeta.fd(), d->intermedio.c_str(), 0);
        if (!d->copiaTrabajo.empty()) ::unlinkat(d->copias.fd(), d->copiaTrabajo.c_str(), 0);
        if (!d->copia.empty() && !d->sustituido) ::unlinkat(d->copias.fd(), d->copia.c_str(), 0);
        if (d->copiasCreada && !d->sustituido) ::unlinkat(d->carpeta.fd(), "_bak", AT_REMOVEDIR);
        if (d->retenida) rt::Quietly([&] { d->retenida->Close(); });
    }
    estado_ = fallo ? Estado::SinReponer : repuestos ? Estado::Repuestos : Estado::SinCambios;
}

}  // namespace gescs::detail
