// What the text, binary and random-access files and the file statements
// share: mapping names, the runtime's numbers for failed calls, opening a
// file with its share lock, and writes that raise.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "files_internal.h"

namespace rt::files_detail {

namespace {

int Flock(int fd, int op) {
    int r;
    do {
        r = ::flock(fd, op | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    return r;
}

// Shared for an ordinary open, exclusive for "Lock Read Write". A file system
// that keeps no locks gives none; the open goes on.
void TakeShare(int fd, Share share) {
    if (Flock(fd, share == Share::LockReadWrite ? LOCK_EX : LOCK_SH) != 0 && errno == EWOULDBLOCK) {
        Raise(err::PermissionDenied);
    }
}

}  // namespace

bool IsFolder(const fs::path& p) {
    struct stat st;
    return ::stat(p.empty() ? "." : p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ParentIsFolder(const fs::path& host) {
    return IsFolder(host.parent_path());
}

// The runtime's number for a failed call on `host`.
[[noreturn]] void RaiseErrno(int e, const fs::path& host) {
    switch (e) {
        case ENOENT:
            Raise(ParentIsFolder(host) ? err::FileNotFound : err::PathNotFound);
        case ENOTDIR:
            Raise(err::PathNotFound);
        case EACCES:
        case EPERM:
        case EWOULDBLOCK:
            Raise(err::PermissionDenied);
        case EEXIST:
            Raise(err::FileAlreadyExists);
        case EMFILE:
        case ENFILE:
            Raise(err::TooManyFiles);
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            Raise(err::DiskFull);
        case EIO:
            Raise(err::DeviceIO);
        case ENAMETOOLONG:
            Raise(err::BadFileNameOrNumber);
        case ENOMEM:
            Raise(err::OutOfMemory);
        default:  // EISDIR, ENOTEMPTY, EROFS, EBUSY, ELOOP, ...
            Raise(err::PathFileAccess);
    }
}

// The number for a failed read or write on an open file.
[[noreturn]] void RaiseIo(int e) {
    switch (e) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            Raise(err::DiskFull);
        case ENOMEM:
            Raise(err::OutOfMemory);
        default:
            Raise(err::DeviceIO);
    }
}

void CheckName(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) Raise(err::BadFileNameOrNumber);
}

fs::path MapName(std::string_view path) {
    CheckName(path);
    fs::path host = HostPath(path);
    if (host.empty()) Raise(err::BadFileNameOrNumber);  // "C:" alone
    return host;
}

// Takes a regular file for this caller alone while it is deleted, renamed or
// replaced: 70 when any other opener has it open. The descriptor keeps
// others out until it goes.
Fd HoldAlone(const fs::path& host) {
    Fd fd(::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) fd = Fd(::open(host.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() >= 0 && Flock(fd.get(), LOCK_EX) != 0 && errno == EWOULDBLOCK) {
        Raise(err::PermissionDenied);
    }
    return fd;
}

// Opens a file (never a folder: 75) and takes its share lock. A write open of
// a read-only file raises 75 whoever asks.
Fd OpenFile(std::string_view path, int flags, Share share) {
    const fs::path host = MapName(path);
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    struct stat st;
    if (writing && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && IsReadOnly(st)) {
        Raise(err::PathFileAccess);
    }
    Fd fd(::open(host.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666));
    if (fd.get() < 0) RaiseErrno(errno, host);
    if (::fstat(fd.get(), &st) != 0) RaiseErrno(errno, host);
    if (S_ISDIR(st.st_mode)) Raise(err::PathFileAccess);
    TakeShare(fd.get(), share);
    return fd;
}

void WriteAll(int fd, const char* data, size_t size) {
    if (!dpx::posix::WriteAll(fd, data, size)) RaiseIo(errno);
}

void PwriteAll(int fd, const char* data, size_t size, int64_t offset) {
    if (!dpx::posix::PwriteAll(fd, data, size, offset)) RaiseIo(errno);
}

int64_t SizeOf(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) RaiseIo(errno);
    return st.st_size;
}

void CloseFd(int fd) {
    if (::close(fd) != 0 && errno != EINTR) RaiseIo(errno);
}

// Copies the rest of `from` onto `to` and gives `to` the permissions and
// modification time of `from`.
void CopyContents(int from, int to, const struct stat& st) {
    std::string buffer(kChunk, '\0');
    for (;;) {
        const ssize_t n = dpx::posix::ReadFull(from, buffer.data(), buffer.size());
        if (n < 0) RaiseIo(errno);
        if (n == 0) break;
        WriteAll(to, buffer.data(), static_cast<size_t>(n));
    }
    ::fchmod(to, st.st_mode & 07777);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(to, times);
}

}  // namespace rt::files_detail
