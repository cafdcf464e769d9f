// Preloaded into a program that the system test starts: a disk that does
// not confirm the writing of one folder. fsync and fdatasync of the folder
// that DPX_DISCO_SIN_CONFIRMAR names fail with EIO, as a removable or
// network medium answers a write it could not make; every other call goes
// to the system.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool Rehusada(int fd) {
    const char* carpeta = std::getenv("DPX_DISCO_SIN_CONFIRMAR");
    if (!carpeta || !*carpeta) return false;
    struct stat suya {};
    struct stat nombrada {};
    return ::fstat(fd, &suya) == 0 && S_ISDIR(suya.st_mode) && ::stat(carpeta, &nombrada) == 0 &&
           suya.st_dev == nombrada.st_dev && suya.st_ino == nombrada.st_ino;
}

template <class F>
int Sincronizar(int fd, const char* nombre) {
    if (Rehusada(fd)) {
        errno = EIO;
        return -1;
    }
    static F* const sistema = reinterpret_cast<F*>(::dlsym(RTLD_NEXT, nombre));
    if (!sistema) {
        errno = ENOSYS;
        return -1;
    }
    return sistema(fd);
}

}  // namespace

extern "C" int fsync(int fd) {
    return Sincronizar<int(int)>(fd, "fsync");
}

extern "C" int fdatasync(int fd) {
    return Sincronizar<int(int)>(fd, "fdatasync");
}
