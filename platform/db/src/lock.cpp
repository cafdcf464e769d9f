// The companion lock of a database file and the check that a file is a
// database, done before a connection opens it.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "internal.h"

namespace db::detail {

namespace fs = std::filesystem;

namespace {

std::string LockPath(const std::string& hostPath) {
    fs::path p(hostPath);
    p.replace_extension(".ldb");
    return p.string();
}

int TryLock(int fd, bool exclusive) {
    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &fl) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system without open-file-description locks: whole-file locks
    // behave the same way between opens.
    if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return 0;
    return errno == EWOULDBLOCK ? EAGAIN : errno;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const std::string& hostPath, bool exclusive, bool readOnly,
                                            std::string_view displayName) {
    std::string path = LockPath(hostPath);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // Every user of a shared folder must be able to lock: the lock file
        // takes the read and write permissions of the database file.
        struct stat st {};
        if (::stat(hostPath.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 0666);
    } else {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (readOnly && !exclusive) return nullptr;  // read-only medium or folder
            Fail(err::OpenedExclusively, displayName, "cannot create the lock file " + path);
        }
        if (exclusive) {
            ::close(fd);
            Fail(err::OpenedExclusively, displayName, "no write access to the lock file " + path);
        }
    }
    int e = TryLock(fd, exclusive);
    if (e != 0) {
        ::close(fd);
        if (e == EAGAIN || e == EACCES) {
            if (exclusive) Fail(err::FileInUse, displayName, "the database is open elsewhere");
            Fail(err::OpenedExclusively, displayName, "the database is open exclusively elsewhere");
        }
        Fail(err::OpenedExclusively, displayName, std::string("lock failed: ") + std::strerror(e));
    }
    return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

void CheckDatabaseFile(std::string_view displayName, const std::string& hostPath) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0) {
        int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            fs::path parent = fs::path(hostPath).parent_path();
            std::error_code ec;
            if (!parent.empty() && !fs::is_directory(parent, ec)) Fail(err::InvalidPath, displayName);
            Fail(err::FileNotFound, displayName);
        }
        Fail(err::OpenedExclusively, displayName, std::strerror(e));
    }
    if (S_ISDIR(st.st_mode)) Fail(err::UnrecognizedFormat, displayName, "a folder");
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        Fail(e == EACCES ? err::OpenedExclusively : err::DiskOrNetwork, displayName, std::strerror(e));
    }
    char header[16] = {};
    ssize_t n = ::read(fd, header, sizeof header);
    ::close(fd);
    if (n != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        Fail(err::UnrecognizedFormat, displayName, "not a database file");
}

}  // namespace db::detail
