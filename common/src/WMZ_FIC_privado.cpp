// Files that hold taxpayer data: created anew, exclusively, without
// following links, readable and writable by their owner only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/WMZ_FIC.h"
#include "rt/error.h"
#include "rt/files.h"

namespace WMZ_FIC {

namespace {

constexpr mode_t kSoloPropietario = 0600;

// The runtime's number for a failed call of the operating system.
[[noreturn]] void Fallo(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            rt::Raise(rt::err::PathNotFound);
        case EEXIST:
            rt::Raise(rt::err::FileAlreadyExists);
        case EISDIR:
        case ELOOP:
            rt::Raise(rt::err::PathFileAccess);
        case EACCES:
        case EPERM:
        case EROFS:
            rt::Raise(rt::err::PermissionDenied);
        case ENOSPC:
        case EDQUOT:
            rt::Raise(rt::err::DiskFull);
        default:
            rt::Raise(rt::err::DeviceIO);
    }
}

std::filesystem::path Ruta(std::string_view p_strRuta) {
    if (p_strRuta.empty() || p_strRuta.find('\0') != std::string_view::npos)
        rt::Raise(rt::err::BadFileNameOrNumber);
    return rt::HostPath(p_strRuta);
}

// Removes what stands at the name: a file, or a link itself (never what it
// points to). A folder there is an error; nothing there is not.
void Quitar(const std::filesystem::path& p_Ruta) {
    struct stat st;
    if (::lstat(p_Ruta.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        Fallo(errno);
    }
    if (S_ISDIR(st.st_mode)) rt::Raise(rt::err::PathFileAccess);
    if (::unlink(p_Ruta.c_str()) != 0 && errno != ENOENT) Fallo(errno);
}

// A new file at the name; fails when anything stands there (a link too).
int CrearNuevo(const std::filesystem::path& p_Ruta) {
    const int fd =
        ::open(p_Ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kSoloPropietario);
    if (fd < 0) Fallo(errno);
    ::fchmod(fd, kSoloPropietario);  // whatever the umask left
    return fd;
}

}  // namespace

FicheroPrivado FicheroPrivado::Crear(std::string_view p_strRuta, rt::CodePage p_cp) {
    const std::filesystem::path ruta = Ruta(p_strRuta);
    Quitar(ruta);
    return FicheroPrivado(CrearNuevo(ruta), p_cp);
}

FicheroPrivado FicheroPrivado::Anadir(std::string_view p_strRuta, rt::CodePage p_cp) {
    const std::filesystem::path ruta = Ruta(p_strRuta);
    // Without blocking: a FIFO at the name fails instead of waiting for a
    // reader.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ELOOP) Fallo(errno);
        Quitar(ruta);
        return FicheroPrivado(CrearNuevo(ruta), p_cp);
    }
    FicheroPrivado fichero(fd, p_cp);
    struct stat st;
    if (::fstat(fd, &st) != 0) Fallo(errno);
    if (!S_ISREG(st.st_mode)) rt::Raise(rt::err::PathFileAccess);
    ::fcntl(fd, F_SETFL, O_APPEND);
    if ((st.st_mode & 07777) != kSoloPropietario && ::fchmod(fd, kSoloPropietario) != 0) Fallo(errno);
    return fichero;
}

FicheroPrivado::FicheroPrivado(FicheroPrivado&& p_Otro) noexcept : fd_(p_Otro.fd_), cp_(p_Otro.cp_) {
    p_Otro.fd_ = -1;
}

FicheroPrivado& FicheroPrivado::operator=(FicheroPrivado&& p_Otro) noexcept {
    if (this != &p_Otro) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = p_Otro.fd_;
        cp_ = p_Otro.cp_;
        p_Otro.fd_ = -1;
    }
    return *this;
}

FicheroPrivado::~FicheroPrivado() {
    if (fd_ >= 0) ::close(fd_);
}

void FicheroPrivado::Escribir(std::string_view p_strBytes) {
    if (fd_ < 0) rt::Raise(rt::err::BadFileNameOrNumber);
    while (!p_strBytes.empty()) {
        const ssize_t n = ::write(fd_, p_strBytes.data(), p_strBytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Fallo(errno);
        }
        p_strBytes.remove_prefix(static_cast<size_t>(n));
    }
}

void FicheroPrivado::Print(std::string_view p_strTexto) {
    Escribir(rt::EncodeText(p_strTexto, cp_));
}

void FicheroPrivado::PrintLine(std::string_view p_strTexto) {
    Escribir(rt::EncodeText(p_strTexto, cp_) + "\r\n");
}

void FicheroPrivado::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fallo(errno);
}

}  // namespace WMZ_FIC
