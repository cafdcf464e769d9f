#include "rt/internal/posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>

namespace dpx::posix {

namespace fs = std::filesystem;

Fd& Fd::operator=(Fd&& o) noexcept {
    if (this != &o) {
        reset();
        fd_ = o.release();
    }
    return *this;
}

int Fd::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool Fd::reset() {
    if (fd_ < 0) return true;
    const int fd = release();
    // Linux releases the descriptor even when close(2) is interrupted.
    return ::close(fd) == 0 || errno == EINTR;
}

namespace {

// Calls `read(buffer, count, done)` until `size` bytes came or it answers 0,
// retrying when a signal interrupts.
template <class Read>
ssize_t Fill(void* data, size_t size, Read read) {
    auto* p = static_cast<char*>(data);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(p + got, size - got, got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

ssize_t ReadFull(int fd, void* data, size_t size) {
    return Fill(data, size, [fd](char* at, size_t count, size_t) { return ::read(fd, at, count); });
}

ssize_t PreadFull(int fd, void* data, size_t size, off_t offset) {
    return Fill(data, size, [fd, offset](char* at, size_t count, size_t done) {
        return ::pread(fd, at, count, offset + static_cast<off_t>(done));
    });
}

bool ReadAll(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ReadFull(fd, buffer, sizeof buffer);
        if (n < 0) return false;
        bytes.append(buffer, static_cast<size_t>(n));
        if (static_cast<size_t>(n) < sizeof buffer) return true;
    }
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    return WriteAll(fd, bytes.data(), bytes.size());
}

bool PwriteAll(int fd, const void* data, size_t size, off_t offset) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, p, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

namespace {

constexpr std::string_view kMark = ".~DPX";
constexpr std::string_view kStagingSuffix = ".tmp";

bool Digits(std::string_view text, size_t most) {
    return !text.empty() && text.size() <= most &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string ComputerTag() {
    static const std::string tag = [] {
        char host[HOST_NAME_MAX + 1] = {};
        std::string name;
        if (::gethostname(host, sizeof host - 1) == 0) name = host;
        if (const size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
        uint32_t hash = 2166136261u;
        for (char c : name) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", hash);
        return std::string(hex);
    }();
    return tag;
}

std::string WorkFileName(std::string_view name, uint64_t count, std::string_view prefix,
                         std::string_view suffix) {
    const std::string mark =
        std::string(kMark) + std::to_string(::getpid()) + "_" + std::to_string(count) + "_" + ComputerTag();
    const size_t fixed = prefix.size() + mark.size() + suffix.size();
    size_t keep = fixed < NAME_MAX ? std::min(name.size(), NAME_MAX - fixed) : 0;
    // Never half a character: a cut before a continuation byte moves back.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    std::string out(prefix);
    out.append(name.substr(0, keep)).append(mark).append(suffix);
    return out;
}

std::optional<pid_t> WorkFileOwner(std::string_view fileName) {
    const size_t at = fileName.rfind(kMark);
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    std::string_view rest = fileName.substr(at + kMark.size());
    if (rest.size() > kStagingSuffix.size() &&
        rest.substr(rest.size() - kStagingSuffix.size()) == kStagingSuffix)
        rest.remove_suffix(kStagingSuffix.size());
    // "<process>_<count>_<computer>"
    const size_t first = rest.find('_');
    const size_t second = first == std::string_view::npos ? first : rest.find('_', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view process = rest.substr(0, first);
    if (!Digits(process, 10) || !Digits(rest.substr(first + 1, second - first - 1), 20) ||
        rest.substr(second + 1) != ComputerTag())
        return std::nullopt;
    const long long number = std::stoll(std::string(process));
    if (number <= 0 || number > 0x3FFFFFFF) return std::nullopt;
    return static_cast<pid_t>(number);
}

std::optional<std::string> StagedTarget(std::string_view fileName) {
    if (fileName.size() <= 1 + kStagingSuffix.size() || fileName.front() != '.' ||
        fileName.substr(fileName.size() - kStagingSuffix.size()) != kStagingSuffix ||
        !WorkFileOwner(fileName))
        return std::nullopt;
    const size_t mark = fileName.rfind(kMark);
    if (mark <= 1) return std::nullopt;
    return std::string(fileName.substr(1, mark - 1));
}

fs::path BesideName(const fs::path& destination) {
    static std::atomic<unsigned> counter{0};
    static thread_local std::minstd_rand random{std::random_device{}()};
    const uint64_t count = uint64_t{counter.fetch_add(1)} * 1000000 + random() % 1000000;
    const fs::path name = WorkFileName(destination.filename().string(), count, ".", kStagingSuffix);
    const fs::path folder = destination.parent_path();
    return folder.empty() ? name : folder / name;
}

namespace {

fs::path FolderOf(const fs::path& destination) {
    const fs::path folder = destination.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Unlinks a name, keeping errno for the caller.
void Unlink(const fs::path& path) {
    const int saved = errno;
    ::unlink(path.c_str());
    errno = saved;
}

}  // namespace

StagedFile::~StagedFile() {
    Discard();
}

void StagedFile::Discard() {
    const int saved = errno;
    fd_.reset();
    if (!named_.empty()) ::unlink(named_.c_str());
    named_.clear();
    errno = saved;
}

bool StagedFile::Open(const fs::path& destination, mode_t mode) {
    Discard();
    destination_ = destination;
    mode_ = mode;
    fd_ = Fd(::open(FolderOf(destination).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (fd_.valid()) return true;
    // A file system without unnamed files, or a folder that refuses them: a
    // named file answers for itself (with its own errno).
    return OpenNamed(mode);
}

bool StagedFile::OpenNamed(mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path name = BesideName(destination_);
        fd_ = Fd(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (fd_.valid()) {
            named_ = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Gives the unnamed file the name `at` (which must not exist).
bool StagedFile::LinkUnnamed(const fs::path& at) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, at.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0) return false;
    // Without /proc: linking the descriptor itself needs a privilege.
    return ::linkat(fd_.get(), "", AT_FDCWD, at.c_str(), AT_EMPTY_PATH) == 0;
}

// Where an unnamed file cannot be linked, its bytes move into a named one.
bool StagedFile::NameUnnamed() {
    Fd unnamed = std::move(fd_);
    if (!OpenNamed(mode_)) return false;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = PreadFull(unnamed.get(), buffer, sizeof buffer, at);
        if (n < 0 || !WriteAll(fd_.get(), buffer, static_cast<size_t>(n))) return false;
        if (n == 0) break;
        at += n;
    }
    struct stat st;
    return ::fstat(unnamed.get(), &st) != 0 || ::fchmod(fd_.get(), st.st_mode & 07777) == 0;
}

bool StagedFile::Commit(bool replace) {
    if (!fd_.valid()) {
        errno = EBADF;
        return false;
    }
    bool ok = ::fsync(fd_.get()) == 0 || errno == EINVAL || errno == EROFS;
    if (ok && named_.empty()) {
        // An unnamed file: linked straight at the destination when nothing
        // may be replaced, else beside it first and then renamed over it.
        const fs::path at = replace ? BesideName(destination_) : destination_;
        if (LinkUnnamed(at)) {
            if (!replace) {
                fd_.reset();
                return true;
            }
            named_ = at;
        } else if (errno == EEXIST && !replace) {
            ok = false;
        } else {
            ok = NameUnnamed();
        }
    }
    if (ok && !named_.empty()) {
        if (replace) {
            ok = ::rename(named_.c_str(), destination_.c_str()) == 0;
        } else if (::renameat2(AT_FDCWD, named_.c_str(), AT_FDCWD, destination_.c_str(), RENAME_NOREPLACE) !=
                   0) {
            // A file system that cannot refuse to replace: a link refuses.
            ok = (errno == EINVAL || errno == ENOSYS) && ::link(named_.c_str(), destination_.c_str()) == 0;
            if (ok) Unlink(named_);
        }
        if (ok) named_.clear();
    }
    if (!ok) {
        Discard();
        return false;
    }
    fd_.reset();  // the bytes are on disk already
    return true;
}

}  // namespace dpx::posix
