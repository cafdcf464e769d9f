// The lock of a database file and the check that a file is a database, done
// before a connection opens it.
//
// The lock is held on the database file itself, so it binds every path to
// that file (a symbolic or hard link, another spelling): an open-file-
// description lock on one byte far beyond anything SQLite locks or a database
// holds. Every open of one file in this process shares one descriptor of it,
// kept until the last of them is closed: closing a second descriptor of the
// file would silently drop the locks SQLite holds on it for this process.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "internal.h"
#include "rt/internal/posix.h"

namespace db::detail {

namespace fs = std::filesystem;
namespace posix = dpx::posix;

namespace {

// SQLite's own locks sit at 1 GiB; a database never reaches this offset.
constexpr off_t kLockByte = off_t{1} << 62;

using Identity = std::pair<dev_t, ino_t>;

}  // namespace

// One database file, by identity, in this process.
struct FileLock::File {
    Identity identity;
    posix::Fd fd;
    bool writable = false;
    // Why the file could not be opened for writing, when it could not.
    int writeError = 0;
    int holders = 0;
    bool exclusive = false;
    // Further descriptors of the file opened on the way (a file replaced
    // while it was being opened); closed only with the file, for the same
    // reason as `fd`.
    std::vector<posix::Fd> spare;
};

namespace {

std::mutex filesMutex;

std::map<Identity, std::weak_ptr<FileLock::File>>& Files() {
    static std::map<Identity, std::weak_ptr<FileLock::File>> files;
    return files;
}

// A lock of the kind asked on the lock byte; errno on failure.
bool SetLock(int fd, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockByte;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// The file of this identity, opened once for every open of this process.
// Called with filesMutex held.
std::shared_ptr<FileLock::File> OpenFile(const std::string& hostPath, const struct stat& st,
                                         std::string_view displayName) {
    auto& files = Files();
    const Identity identity{st.st_dev, st.st_ino};
    if (auto it = files.find(identity); it != files.end())
        if (auto file = it->second.lock()) return file;

    auto file = std::make_shared<FileLock::File>();
    file->fd = posix::Fd(::open(hostPath.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    file->writable = file->fd.valid();
    if (!file->fd.valid() && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        file->writeError = errno;
        file->fd = posix::Fd(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    }
    if (!file->fd.valid()) {
        const int e = errno;
        Fail(e == EACCES ? err::OpenedExclusively : err::DiskOrNetwork, displayName, std::strerror(e));
    }
    struct stat opened {};
    if (::fstat(file->fd.get(), &opened) != 0) Fail(err::DiskOrNetwork, displayName, std::strerror(errno));
    file->identity = {opened.st_dev, opened.st_ino};
    if (file->identity != identity) {
        // Replaced between the look and the open: the file now there counts.
        if (auto it = files.find(file->identity); it != files.end())
            if (auto known = it->second.lock()) {
                known->spare.push_back(std::move(file->fd));
                return known;
            }
    }
    for (auto it = files.begin(); it != files.end();)
        it = it->second.expired() ? files.erase(it) : std::next(it);
    files[file->identity] = file;
    return file;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const std::string& hostPath, bool exclusive, bool readOnly,
                                            std::string_view displayName, bool checkFormat) {
    struct stat st {};
    if (::stat(hostPath.c_str(), &st) != 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            const fs::path parent = fs::path(hostPath).parent_path();
            std::error_code ec;
            if (!parent.empty() && !fs::is_directory(parent, ec)) Fail(err::InvalidPath, displayName);
            Fail(err::FileNotFound, displayName);
        }
        if (e == ENAMETOOLONG)
            Refuse(DbError::Refusal::PathTooLong, err::InvalidPath, displayName, std::strerror(e));
        Fail(err::OpenedExclusively, displayName, std::strerror(e));
    }
    if (S_ISDIR(st.st_mode)) Fail(err::UnrecognizedFormat, displayName, "a folder");

    std::lock_guard<std::mutex> guard(filesMutex);
    std::shared_ptr<File> file = OpenFile(hostPath, st, displayName);
    if (checkFormat) {
        char header[16] = {};
        if (posix::PreadFull(file->fd.get(), header, sizeof header, 0) !=
                static_cast<ssize_t>(sizeof header) ||
            std::memcmp(header, "SQLite format 3", 16) != 0)
            Fail(err::UnrecognizedFormat, displayName, "not a database file");
    }

    // Opens of this process first, then those of every other process.
    constexpr DbError::Refusal held = DbError::Refusal::Held;
    if (exclusive && file->holders > 0)
        Refuse(held, err::FileInUse, displayName, "the database is open elsewhere");
    if (file->exclusive)
        Refuse(held, err::OpenedExclusively, displayName, "the database is open exclusively elsewhere");
    // The write lock of an exclusive open needs the file open for writing.
    if (exclusive && !file->writable)
        Refuse(DbError::Refusal::ReadOnly, err::OpenedExclusively, displayName,
               std::strerror(file->writeError));
    if (file->holders == 0 && !SetLock(file->fd.get(), exclusive ? F_WRLCK : F_RDLCK)) {
        const int e = errno;
        if (e == EAGAIN || e == EACCES) {
            if (exclusive) Refuse(held, err::FileInUse, displayName, "the database is open elsewhere");
            Refuse(held, err::OpenedExclusively, displayName, "the database is open exclusively elsewhere");
        }
        // A file system that keeps no locks: reading goes ahead unlocked.
        if (!(readOnly && !exclusive))
            Fail(err::OpenedExclusively, displayName, std::string("lock failed: ") + std::strerror(e));
    }
    ++file->holders;
    file->exclusive = exclusive;
    return std::unique_ptr<FileLock>(new FileLock(std::move(file), exclusive));
}

FileLock::FileLock(std::shared_ptr<File> file, bool exclusive)
    : file_(std::move(file)), exclusive_(exclusive) {}

FileLock::~FileLock() {
    std::lock_guard<std::mutex> guard(filesMutex);
    if (exclusive_) file_->exclusive = false;
    if (--file_->holders == 0) SetLock(file_->fd.get(), F_UNLCK);
    // The descriptor closes with the last holder (file_ goes now).
    file_.reset();
}

}  // namespace db::detail
