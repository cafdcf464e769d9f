// Text, binary and random-access files, and the file and folder statements,
// over POSIX descriptors. Opens take a flock() on the file so that a file held
// "Lock Read Write" keeps other openers out, and an open file cannot be
// deleted or replaced, as on the system the programs were written for.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/internal/wildcard.h"

namespace rt {

namespace fs = std::filesystem;
namespace wildcard = dpx::wildcard;

namespace {

// Both the size of one read and the amount of pending output that makes Print write.
constexpr size_t kChunk = 64 * 1024;

// A descriptor closed when it goes.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept {
        // Without this test, moving an Fd onto itself would close the descriptor and lose it.
        if (this != &o) {
            reset();
            fd_ = o.release();
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    int get() const { return fd_; }
    // Hands the descriptor to the caller, who must close it. The destructor then has nothing to
    // do.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

bool IsFolder(const fs::path& p) {
    struct stat st;
    // The parent path of a bare file name is empty and means the current folder, hence the ".".
    return ::stat(p.empty() ? "." : p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ParentIsFolder(const fs::path& host) {
    return IsFolder(host.parent_path());
}

bool IsReadOnly(const struct stat& st) {
    // Looks at the owner's write bit alone, not at who is asking, so the answer is the same for
    // every user, root included.
    return (st.st_mode & S_IWUSR) == 0;
}

// The runtime's number for a failed call on `host`.
[[noreturn]] void RaiseErrno(int e, const fs::path& host) {
    switch (e) {
        case ENOENT:
            // Both cases arrive as ENOENT. If the parent folder exists the file itself is missing,
            // otherwise the path is. The errno came in by value, so the stat made here cannot
            // disturb it.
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
    // The file is already open, so errors about names, folders and permissions have no cases of
    // their own and fall under DeviceIO.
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
    // A NUL inside the name would end the C string early, and the system call would act on a
    // different, shorter path.
    if (path.empty() || path.find('\0') != std::string_view::npos) Raise(err::BadFileNameOrNumber);
}

fs::path MapName(std::string_view path) {
    CheckName(path);
    fs::path host = HostPath(path);
    if (host.empty()) Raise(err::BadFileNameOrNumber);  // "C:" alone
    return host;
}

// LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK instead of waiting, and a call
// interrupted by a signal is repeated.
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
    // Any number of shared locks can coexist, while an exclusive one conflicts with all others.
    // Only such a conflict raises. flock belongs to each separate open, so two opens in one
    // process conflict as well.
    if (Flock(fd, share == Share::LockReadWrite ? LOCK_EX : LOCK_SH) != 0 && errno == EWOULDBLOCK) {
        Raise(err::PermissionDenied);
    }
}

// Takes a regular file for this caller alone while it is deleted, renamed or
// replaced: 70 when any other opener has it open. The descriptor keeps
// others out until it goes.
Fd HoldAlone(const fs::path& host) {
    // O_NONBLOCK keeps the open from waiting should the path have become a FIFO. The second
    // attempt serves files that may be written but not read. If neither works, an empty Fd is
    // returned and the caller's own operation decides the outcome.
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
    // The access mode is a field of values, not separate bits (O_RDONLY is 0), so it must be
    // masked out before comparing.
    const bool writing = (flags & O_ACCMODE) != O_RDONLY;
    struct stat st;
    // Checked before opening because root may open a read-only file for writing. A file that does
    // not exist yet fails the stat and goes on to be created.
    if (writing && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && IsReadOnly(st)) {
        Raise(err::PathFileAccess);
    }
    Fd fd(::open(host.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666));
    if (fd.get() < 0) RaiseErrno(errno, host);
    if (::fstat(fd.get(), &st) != 0) RaiseErrno(errno, host);
    // Opening a folder read-only succeeds on POSIX, so it has to be rejected after the open.
    if (S_ISDIR(st.st_mode)) Raise(err::PathFileAccess);
    // The lock can only be taken on an open descriptor, so the open itself must not change the
    // contents. Callers therefore do not pass O_TRUNC. If the lock is refused, fd closes the file
    // as the exception leaves.
    TakeShare(fd.get(), share);
    return fd;
}

void WriteAll(int fd, const char* data, size_t size) {
    // write may accept fewer bytes than asked for, so the loop goes on from where it stopped. A
    // failure can leave an earlier part of the data in the file.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseIo(errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void PwriteAll(int fd, const char* data, size_t size, int64_t offset) {
    while (size > 0) {
        // pwrite does not move the descriptor's own offset, so the next position has to be worked
        // out here after each partial write.
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseIo(errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

int64_t SizeOf(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) RaiseIo(errno);
    return st.st_size;
}

void CloseFd(int fd) {
    // The descriptor is given up whatever close returns, and callers pass in one they have
    // released. On Linux an interrupted close has still closed it, so EINTR is no failure and a
    // retry could close someone else's file. Other errors matter because some file systems report
    // a failed write only at this point.
    if (::close(fd) != 0 && errno != EINTR) RaiseIo(errno);
}

// Copies the rest of `from` onto `to` and gives `to` the permissions and
// modification time of `from`.
void CopyContents(int from, int to, const struct stat& st) {
    std::string buffer(kChunk, '\0');
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseIo(errno);
        }
        if (n == 0) break;
        WriteAll(to, buffer.data(), static_cast<size_t>(n));
    }
    ::fchmod(to, st.st_mode & 07777);
    // The times are set last, since each write to the file would move its modification time again.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(to, times);
}

// Removes a file it owns unless told the file is kept.
struct RemoveUnlessKept {
    std::string path;
    // Stays false until the file is complete, so an exception on the way removes the unfinished
    // file when the object is destroyed.
    bool keep = false;
    ~RemoveUnlessKept() {
        if (!keep && !path.empty()) ::unlink(path.c_str());
    }
};

template <class P>
auto& Use(P& impl) {
    // impl_ is null once the object was closed or moved from, so each operation on such a file
    // raises BadFileNameOrNumber here instead of following a null pointer.
    if (!impl) Raise(err::BadFileNameOrNumber);
    return *impl;
}

}  // namespace

// ---- Text files -----------------------------------------------------------

struct TextFile::Impl {
    Fd fd;
    OpenMode mode = OpenMode::Input;
    CodePage cp = CodePage::Windows1252;
    // Input: bytes read ahead; in[inPos] is the next byte, at file offset
    // inStart + inPos.
    std::string in;
    size_t inPos = 0;
    int64_t inStart = 0;
    // Output: encoded bytes not yet written.
    std::string out;

    ~Impl() {
        // Writes what is pending when the file was not closed explicitly. An exception leaving a
        // destructor would end the program, so a failure is dropped here, and callers who need to
        // know must call Close.
        if (fd.get() >= 0 && !out.empty()) {
            try {
                Flush();
            } catch (...) {
            }
        }
    }

    void RequireInput() const {
        if (mode != OpenMode::Input) Raise(err::BadFileMode);
    }
    void RequireOutput() const {
        if (mode == OpenMode::Input) Raise(err::BadFileMode);
    }

    // Reads more bytes onto the end of the buffer (dropping the consumed
    // ones first); false at the end of the file.
    bool Fill() {
        // Dropping the consumed bytes shifts every index into the buffer, so a caller holding one
        // must keep it relative to inPos and rebuild it after the call. inStart grows by the same
        // amount, which keeps inStart + inPos unchanged.
        if (inPos > 0) {
            in.erase(0, inPos);
            inStart += static_cast<int64_t>(inPos);
            inPos = 0;
        }
        const size_t old = in.size();
        in.resize(old + kChunk);
        ssize_t n;
        do {
            n = ::read(fd.get(), in.data() + old, kChunk);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            // Saved first, because the resize that takes the unused space away again could change
            // errno.
            const int e = errno;
            in.resize(old);
            RaiseIo(e);
        }
        in.resize(old + static_cast<size_t>(n));
        return n > 0;
    }

    void Flush() {
        std::string pending;
        // The buffer is emptied before writing. If the write raises, the destructor finds nothing
        // pending and does not send the same bytes twice.
        pending.swap(out);
        WriteAll(fd.get(), pending.data(), pending.size());
    }
};

TextFile::TextFile(TextFile&&) noexcept = default;
TextFile& TextFile::operator=(TextFile&&) noexcept = default;
TextFile::~TextFile() = default;

TextFile TextFile::Open(std::string_view path, OpenMode mode, CodePage cp) {
    int flags = O_RDONLY;
    if (mode == OpenMode::Output) flags = O_WRONLY | O_CREAT;
    if (mode == OpenMode::Append) flags = O_WRONLY | O_CREAT | O_APPEND;
    Fd fd = OpenFile(path, flags, Share::Shared);
    // Emptied only once the share lock is taken: a held file is left alone.
    struct stat st;
    // Only regular files are cut to zero length, as ftruncate fails on devices and pipes. The work
    // happens here, and not through a flag to open, so that the lock comes first.
    if (mode == OpenMode::Output && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::ftruncate(fd.get(), 0) != 0) {
        RaiseIo(errno);
    }
    // O_APPEND moves the offset only when something is written. Without this, Position would
    // report 1 before the first Print.
    if (mode == OpenMode::Append) ::lseek(fd.get(), 0, SEEK_END);
    TextFile f;
    f.impl_ = std::make_unique<Impl>();
    f.impl_->fd = std::move(fd);
    f.impl_->mode = mode;
    f.impl_->cp = cp;
    return f;
}

bool TextFile::AtEnd() {
    auto& f = Use(impl_);
    f.RequireInput();
    // May read ahead to find out. The bytes stay in the buffer, so asking does not consume
    // anything.
    return f.inPos >= f.in.size() && !f.Fill();
}

bool TextFile::ReadLine(std::string& line) {
    auto& f = Use(impl_);
    f.RequireInput();
    // Where the search for a line end resumes. After a refill it continues past the bytes already
    // examined, so a long line is not searched again from its start.
    size_t scan = f.inPos;
    for (;;) {
        size_t i = scan;
        while (i < f.in.size() && f.in[i] != '\r' && f.in[i] != '\n') ++i;
        if (i < f.in.size()) {
            if (f.in[i] == '\r' && i + 1 == f.in.size()) {
                // A CR at the end of what was read: an LF may follow.
                const size_t rel = i - f.inPos;
                // The result is not needed: at the end of the file the CR simply stands alone.
                // Fill may have moved the buffer, so i is rebuilt from its distance to inPos.
                f.Fill();
                i = f.inPos + rel;
            }
            // CR LF counts as one line end, and a lone CR or LF is one too. For "a\r\nb" i is 1,
            // the length is 2, and the next line starts at 3.
            const size_t endLength = f.in[i] == '\r' && i + 1 < f.in.size() && f.in[i + 1] == '\n' ? 2 : 1;
            line = DecodeBytes(std::string_view(f.in).substr(f.inPos, i - f.inPos), f.cp);
            f.inPos = i + endLength;
            return true;
        }
        const size_t rel = i - f.inPos;
        if (!f.Fill()) {
            // Nothing left means there is no further line: "a\n" holds one line and not a second,
            // empty one. line keeps its old value in this case.
            if (f.inPos >= f.in.size()) return false;
            // The last line has no line end: it is still a line.
            line = DecodeBytes(std::string_view(f.in).substr(f.inPos), f.cp);
            f.inPos = f.in.size();
            return true;
        }
        scan = f.inPos + rel;
    }
}

std::string TextFile::LineInput() {
    std::string line;
    if (!ReadLine(line)) Raise(err::InputPastEnd);
    return line;
}

std::string TextFile::ReadRest() {
    auto& f = Use(impl_);
    f.RequireInput();
    // Collects everything before decoding, so a character of several bytes is not split between
    // two reads. Line ends are kept as they are in the file.
    while (f.Fill()) {
    }
    std::string text = DecodeBytes(std::string_view(f.in).substr(f.inPos), f.cp);
    f.inPos = f.in.size();
    return text;
}

void TextFile::Print(std::string_view text) {
    auto& f = Use(impl_);
    f.RequireOutput();
    // Text is encoded as it arrives, so out holds bytes in the file's code page. They reach the
    // file once a chunk has gathered, or at Flush.
    f.out += EncodeText(text, f.cp);
    if (f.out.size() >= kChunk) f.Flush();
}

void TextFile::PrintLine(std::string_view text) {
    Print(text);
    // Print has already checked that the file is open and not an input file, so impl_ can be used
    // directly.
    impl_->out += "\r\n";
}

int64_t TextFile::Length() {
    auto& f = Use(impl_);
    // Pending bytes are written first, otherwise the size on disk would fall short of what was
    // printed.
    if (f.mode != OpenMode::Input) f.Flush();
    return SizeOf(f.fd.get());
}

int64_t TextFile::Position() {
    auto& f = Use(impl_);
    // Worked out from the buffer, because the descriptor's offset is ahead by whatever was read
    // but not yet consumed. Positions count from 1, so the first byte gives 1.
    if (f.mode == OpenMode::Input) return f.inStart + static_cast<int64_t>(f.inPos) + 1;
    f.Flush();
    const off_t at = ::lseek(f.fd.get(), 0, SEEK_CUR);
    if (at < 0) RaiseIo(errno);
    return at + 1;
}

void TextFile::Seek(int64_t position) {
    auto& f = Use(impl_);
    if (position < 1) Raise(err::BadRecordNumber);
    if (f.mode == OpenMode::Input) {
        // The bytes read ahead belong to the old place, and the next Fill must start at the new
        // one.
        f.in.clear();
        f.inPos = 0;
        f.inStart = position - 1;
    } else {
        // Pending output belongs before the move and would otherwise land at the new position.
        f.Flush();
        if (f.mode == OpenMode::Append) {
            // Writes must go where Seek put them, not to the end.
            const int fl = ::fcntl(f.fd.get(), F_GETFL);
            if (fl >= 0) ::fcntl(f.fd.get(), F_SETFL, fl & ~O_APPEND);
        }
    }
    if (::lseek(f.fd.get(), position - 1, SEEK_SET) < 0) RaiseIo(errno);
}

void TextFile::Close() {
    if (!impl_) return;
    // Closed whatever happens; a failure to write what was pending is raised.
    std::unique_ptr<Impl> impl = std::move(impl_);
    if (impl->mode != OpenMode::Input) impl->Flush();
    // The descriptor is released to CloseFd so that an error from close is raised. The Fd
    // destructor would ignore it.
    CloseFd(impl->fd.release());
}

bool TextFile::IsOpen() const {
    return impl_ != nullptr;
}

std::vector<std::string> ReadAllLines(std::string_view path, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Input, cp);
    std::vector<std::string> lines;
    // Moved into the vector on each round and assigned afresh by the next successful ReadLine, so
    // its moved-from content is not read.
    std::string line;
    while (f.ReadLine(line)) lines.push_back(std::move(line));
    f.Close();
    return lines;
}

std::string ReadAllText(std::string_view path, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Input, cp);
    std::string text = f.ReadRest();
    f.Close();
    return text;
}

void WriteAllLines(std::string_view path, const std::vector<std::string>& lines, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Output, cp);
    for (const auto& line : lines) f.PrintLine(line);
    // Closing explicitly is what brings a failed write to the caller, as the destructor would
    // swallow it.
    f.Close();
}

void WriteAllText(std::string_view path, std::string_view text, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Output, cp);
    // Written as given, with no line end added, unlike WriteAllLines.
    f.Print(text);
    f.Close();
}

void AppendLine(std::string_view path, std::string_view line, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Append, cp);
    f.PrintLine(line);
    f.Close();
}

// ---- Binary files -----------------------------------------------------------

struct BinaryFile::Impl {
    // Reads and writes use pread and pwrite, which leave the descriptor's offset alone, so pos is
    // the only record of the current place.
    Fd fd;
    Access access = Access::ReadWrite;
    int64_t pos = 0;  // offset of the next byte, from 0
};

BinaryFile::BinaryFile(BinaryFile&&) noexcept = default;
BinaryFile& BinaryFile::operator=(BinaryFile&&) noexcept = default;
BinaryFile::~BinaryFile() = default;

BinaryFile BinaryFile::Open(std::string_view path, Access access, Share share) {
    int flags = O_RDONLY;
    // Neither writing mode empties an existing file. Its bytes stay until Put or Truncate changes
    // them.
    if (access == Access::Write) flags = O_WRONLY | O_CREAT;
    if (access == Access::ReadWrite) flags = O_RDWR | O_CREAT;
    BinaryFile f;
    f.impl_ = std::make_unique<Impl>();
    f.impl_->fd = OpenFile(path, flags, share);
    f.impl_->access = access;
    return f;
}

std::string BinaryFile::Get(int64_t position, size_t count) {
    auto& f = Use(impl_);
    if (position < 1) Raise(err::BadRecordNumber);
    if (f.access == Access::Write) Raise(err::PathFileAccess);
    const int64_t offset = position - 1;
    // Limits the request to what the file holds, so a huge count does not allocate a huge buffer.
    // In a file of 10 bytes, Get(8, 5) has offset 7, finds 3 bytes available and returns those.
    // Past the end the result is empty.
    const int64_t available = std::max<int64_t>(0, SizeOf(f.fd.get()) - offset);
    std::string bytes(static_cast<size_t>(std::min<int64_t>(available, static_cast<int64_t>(count))), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(f.fd.get(), bytes.data() + got, bytes.size() - got, offset + static_cast<int64_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseIo(errno);
        }
        if (n == 0) break;  // the file became shorter meanwhile
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    // Moves past the bytes really read, not past count, so a following Read continues from there.
    f.pos = offset + static_cast<int64_t>(got);
    return bytes;
}

std::string BinaryFile::Read(size_t count) {
    // pos counts from 0 and Get takes positions from 1. Get also makes the checks and moves pos.
    return Get(Use(impl_).pos + 1, count);
}

void BinaryFile::Put(int64_t position, std::string_view bytes) {
    auto& f = Use(impl_);
    if (position < 1) Raise(err::BadRecordNumber);
    if (f.access == Access::Read) Raise(err::PathFileAccess);
    PwriteAll(f.fd.get(), bytes.data(), bytes.size(), position - 1);
    // Reached only when all bytes were written, so a failed Put leaves the position where it was.
    // Writing beyond the end leaves a gap that reads as zero bytes.
    f.pos = position - 1 + static_cast<int64_t>(bytes.size());
}

void BinaryFile::Write(std::string_view bytes) {
    Put(Use(impl_).pos + 1, bytes);
}

void BinaryFile::Seek(int64_t position) {
    auto& f = Use(impl_);
    if (position < 1) Raise(err::BadRecordNumber);
    // Only notes the place. It may lie beyond the end, where Read gives nothing and Write extends
    // the file.
    f.pos = position - 1;
}

int64_t BinaryFile::Position() const {
    return Use(impl_).pos + 1;
}

int64_t BinaryFile::Length() {
    return SizeOf(Use(impl_).fd.get());
}

bool BinaryFile::AtEnd() {
    auto& f = Use(impl_);
    // Asks for the size each time, so growth or shortening by another opener is noticed.
    return f.pos >= SizeOf(f.fd.get());
}

void BinaryFile::Truncate(int64_t length) {
    auto& f = Use(impl_);
    if (length < 0) Raise(err::InvalidCall);
    if (f.access == Access::Read) Raise(err::PathFileAccess);
    // A length above the present size extends the file with zero bytes. pos is not adjusted and
    // may end up beyond the new end.
    if (::ftruncate(f.fd.get(), length) != 0) RaiseIo(errno);
}

void BinaryFile::Flush() {
    auto& f = Use(impl_);
    // Put hands its bytes to the system at once, so what remains is getting them to the device.
    // EINVAL and EROFS mean the descriptor does not support syncing and are not treated as a
    // failure.
    if (::fdatasync(f.fd.get()) != 0 && errno != EINVAL && errno != EROFS) RaiseIo(errno);
}

void BinaryFile::Close() {
    if (!impl_) return;
    std::unique_ptr<Impl> impl = std::move(impl_);
    CloseFd(impl->fd.release());
}

bool BinaryFile::IsOpen() const {
    return impl_ != nullptr;
}

int BinaryFile::Descriptor() const {
    // The object still owns the descriptor. The caller must not close it or use it after Close.
    return Use(impl_).fd.get();
}

// ---- Random-access files ----------------------------------------------------

struct RandomFile::Impl {
    BinaryFile file;
    // Size of each record in bytes. Open ensures it is from 1 to INT32_MAX, which the divisions in
    // RecordPosition and RecordCount rely on.
    size_t length;
};

RandomFile::RandomFile(RandomFile&&) noexcept = default;
RandomFile& RandomFile::operator=(RandomFile&&) noexcept = default;
RandomFile::~RandomFile() = default;

RandomFile RandomFile::Open(std::string_view path, size_t recordLength, Access access, Share share) {
    if (recordLength == 0 || recordLength > static_cast<size_t>(INT32_MAX)) Raise(err::BadRecordLength);
    RandomFile f;
    f.impl_.reset(new Impl{BinaryFile::Open(path, access, share), recordLength});
    return f;
}

namespace {
int64_t RecordPosition(int64_t record, size_t length) {
    const auto len = static_cast<int64_t>(length);
    // Dividing the limit, instead of multiplying first, tests for overflow without causing it.
    // With records of 128 bytes, record 3 starts at 2 * 128 + 1 = 257.
    if (record < 1 || record - 1 >= INT64_MAX / len) Raise(err::BadRecordNumber);
    return (record - 1) * len + 1;
}
}  // namespace

std::string RandomFile::Get(int64_t record) {
    auto& f = Use(impl_);
    std::string bytes = f.file.Get(RecordPosition(record, f.length), f.length);
    // A record cut short by the end of the file is filled up with NUL bytes, and one wholly beyond
    // the end comes back as all NULs, not as an error.
    bytes.resize(f.length, '\0');
    return bytes;
}

void RandomFile::Put(int64_t record, std::string_view bytes) {
    auto& f = Use(impl_);
    const int64_t position = RecordPosition(record, f.length);
    if (bytes.size() > f.length) Raise(err::BadRecordLength);
    std::string padded(bytes);
    // Short data is filled with blanks to the full length, so nothing of the record's former
    // content remains. Data that is too long was refused above.
    padded.resize(f.length, ' ');
    f.file.Put(position, padded);
}

int64_t RandomFile::RecordCount() {
    auto& f = Use(impl_);
    const auto len = static_cast<int64_t>(f.length);
    // Rounds up so that an incomplete last record counts: 300 bytes in records of 128 give (300 +
    // 127) / 128 = 3.
    return (f.file.Length() + len - 1) / len;
}

size_t RandomFile::RecordLength() const {
    return Use(impl_).length;
}

void RandomFile::Close() {
    if (!impl_) return;
    std::unique_ptr<Impl> impl = std::move(impl_);
    impl->file.Close();
}

bool RandomFile::IsOpen() const {
    return impl_ != nullptr;
}

// ---- Files and folders ------------------------------------------------------

namespace {

bool StatPath(std::string_view path, struct stat& st) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    const fs::path host = HostPath(path);
    // An empty mapped name, as from "C:" alone, counts as not found.
    return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

// stat of an existing file or folder; 53 when there is none.
struct stat StatExisting(std::string_view path) {
    const fs::path host = MapName(path);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) Raise(err::FileNotFound);
        RaiseErrno(errno, host);
    }
    return st;
}

// The folder part of a path mapped as usual and its last component kept as
// written (the name a new entry gets).
fs::path NewEntryPath(std::string_view path) {
    CheckName(path);
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
    const size_t cut = path.find_last_of("\\/");
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    // Trailing blanks and dots are dropped, as HostPath drops them.
    const size_t last = name.find_last_not_of(" .");
    if (last != std::string_view::npos) name = name.substr(0, last + 1);
    if (name.empty()) Raise(err::BadFileNameOrNumber);
    if (cut == std::string_view::npos) return fs::path(std::string(name));
    return HostPath(path.substr(0, cut + 1)) / std::string(name);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A move to another file system: copy, then remove the original.
void MoveAcross(const fs::path& from, const fs::path& to) {
    Fd src(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (src.get() < 0) RaiseErrno(errno, from);
    struct stat st;
    if (::fstat(src.get(), &st) != 0) RaiseIo(errno);
    // O_EXCL makes the open fail if the target has appeared in the meantime, so nothing is
    // overwritten.
    Fd dst(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (dst.get() < 0) RaiseErrno(errno, to);
    // Set up only after the open succeeded, so that a file which was already there is not removed.
    RemoveUnlessKept partial{to.string()};
    CopyContents(src.get(), dst.get(), st);
    // Closed while partial still guards the file: an error reported only by close also removes the
    // incomplete copy and leaves the source.
    CloseFd(dst.release());
    partial.keep = true;
    if (::unlink(from.c_str()) != 0) RaiseErrno(errno, from);
}

// A file-name pattern over code points: "*" any run, "?" any character.
wildcard::Pattern NamePattern(std::u32string_view pattern) {
    // One element for each code point, so "a*" gives a literal followed by a Star.
    wildcard::Pattern out(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == U'*')
            out[i].kind = wildcard::Element::Star;
        else if (pattern[i] == U'?')
            out[i].kind = wildcard::Element::Any;
        else
            out[i].c = pattern[i];
    }
    return out;
}

std::u32string Folded(std::string_view s) {
    std::u32string out = ToU32(s);
    for (auto& c : out) c = LowerChar(c);
    return out;
}

}  // namespace

bool FileExists(std::string_view path) {
    struct stat st;
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool FolderExists(std::string_view path) {
    struct stat st;
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

int64_t FileLen(std::string_view path) {
    const struct stat st = StatExisting(path);
    if (S_ISDIR(st.st_mode)) Raise(err::PathFileAccess);
    return st.st_size;
}

void Kill(std::string_view path) {
    const fs::path host = MapName(path);
    struct stat st;
    if (::lstat(host.c_str(), &st) != 0) RaiseErrno(errno, host);
    if (S_ISDIR(st.st_mode)) Raise(err::PathFileAccess);
    if (S_ISREG(st.st_mode) && IsReadOnly(st)) Raise(err::PathFileAccess);
    Fd hold;
    if (S_ISREG(st.st_mode)) hold = HoldAlone(host);
    if (::unlink(host.c_str()) != 0) RaiseErrno(errno, host);
}

void FileCopy(std::string_view source, std::string_view target) {
    Fd src = OpenFile(source, O_RDONLY, Share::Shared);
    struct stat sst;
    if (::fstat(src.get(), &sst) != 0) RaiseIo(errno);

    const fs::path host = MapName(target);
    struct stat tst;
    // Lives to the end of the function, so that an existing target stays locked until the rename
    // has replaced it.
    Fd hold;
    if (::stat(host.c_str(), &tst) == 0) {
        if (S_ISDIR(tst.st_mode)) Raise(err::PathFileAccess);
        // Copying a file onto itself would empty it.
        if (SameFile(sst, tst)) Raise(err::PermissionDenied);
        if (IsReadOnly(tst)) Raise(err::PathFileAccess);
        hold = HoldAlone(host);
    }

    // The copy is made beside the target and replaces it once complete.
    const fs::path folder = host.parent_path();
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // mkstemp replaces the six X in this string with the name it chose, so cleanup has to copy
    // temp after that call.
    std::string temp =
        (folder.empty() ? fs::path(".") : folder) / ("." + host.filename().string() + ".XXXXXX");
    Fd out(::mkstemp(temp.data()));
    if (out.get() < 0) RaiseErrno(errno, host);
    RemoveUnlessKept cleanup{temp};
    CopyContents(src.get(), out.get(), sst);
    CloseFd(out.release());
    // rename replaces the target in one step, so other programs see either the old file or the
    // complete new one.
    if (::rename(temp.c_str(), host.c_str()) != 0) RaiseErrno(errno, host);
    cleanup.keep = true;
}

void Rename(std::string_view from, std::string_view to) {
    const fs::path src = MapName(from);
    struct stat sst;
    if (::lstat(src.c_str(), &sst) != 0) RaiseErrno(errno, src);
    const fs::path dst = NewEntryPath(to);

    // An entry whose name differs only in letter case is the same name.
    fs::path existing = dst;
    struct stat dstat;
    bool exists = ::lstat(dst.c_str(), &dstat) == 0;
    if (!exists) {
        const fs::path mapped = HostPath(dst.string());
        exists = mapped != dst && ::lstat(mapped.c_str(), &dstat) == 0;
        existing = mapped;
    }
    // Another file under that name is an error. The same file under another spelling goes on to
    // the rename, which is how a change of letter case alone is made.
    if (exists) {
        if (!SameFile(sst, dstat)) Raise(err::FileAlreadyExists);
        if (existing == dst) return;  // renamed to its own name
    }

    Fd hold;
    if (S_ISREG(sst.st_mode)) hold = HoldAlone(src);
    int e = 0;
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return;
    e = errno;
    if (e == EINVAL || e == ENOSYS) {
        // A file system that cannot refuse to replace: look first.
        struct stat ignored;
        if (::lstat(dst.c_str(), &ignored) == 0) Raise(err::FileAlreadyExists);
        if (::rename(src.c_str(), dst.c_str()) == 0) return;
        e = errno;
    }
    if (e == EXDEV && S_ISREG(sst.st_mode)) {
        // rename cannot cross file systems, so the contents are copied. hold still locks the
        // source meanwhile.
        MoveAcross(src, dst);
        return;
    }
    if (e == EEXIST || e == ENOTEMPTY) Raise(err::FileAlreadyExists);
    if (e == ENOENT) Raise(err::PathNotFound);  // the source is there: the target's folder is not
    RaiseErrno(e, dst);
}

void MkDir(std::string_view path) {
    const fs::path host = MapName(path);
    if (::mkdir(host.c_str(), 0777) != 0) {
        if (errno == EEXIST) Raise(err::PathFileAccess);
        RaiseErrno(errno, host);
    }
}

void RmDir(std::string_view path) {
    const fs::path host = MapName(path);
    if (::rmdir(host.c_str()) != 0) {
        switch (errno) {
            case ENOENT:
            case ENOTDIR:
                // A missing folder is reported as PathNotFound even when its parent exists, where
                // RaiseErrno would choose FileNotFound. Raise throws, so the cases do not run into
                // each other.
                Raise(err::PathNotFound);
            case ENOTEMPTY:
            case EEXIST:
                Raise(err::PathFileAccess);
            default:
                RaiseErrno(errno, host);
        }
    }
}

void MkDirAll(std::string_view path) {
    if (path.empty()) return;
    CheckName(path);
    const fs::path host = HostPath(path);
    fs::path prefix;
    // Makes the folders from the outside in: for a/b/c the prefix is a, then a/b, then a/b/c.
    // Those that exist are passed over, and those already made stay if a later one fails.
    for (const auto& part : host) {
        prefix /= part;
        if (part == "/" || part == "." || part == "..") continue;
        struct stat st;
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) Raise(err::PathFileAccess);
            continue;
        }
        if (::mkdir(prefix.c_str(), 0777) != 0) {
            if (errno == EEXIST && IsFolder(prefix)) continue;
            if (errno == EEXIST) Raise(err::PathFileAccess);
            RaiseErrno(errno, prefix);
        }
    }
}

std::vector<std::string> Dir(std::string_view pattern, bool folders) {
    CheckName(pattern);
    const size_t cut = pattern.find_last_of("\\/");
    std::string_view namePattern = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
    fs::path folder = cut == std::string_view::npos ? fs::path(".") : HostPath(pattern.substr(0, cut + 1));
    // Without a separator a drive prefix is still part of the name pattern and would match no
    // file, so it is cut off.
    if (cut == std::string_view::npos && namePattern.size() >= 2 && namePattern[1] == ':') {
        namePattern.remove_prefix(2);  // "C:*.INI"
    }
    if (folder.empty()) folder = ".";
    const bool everything = namePattern.empty() || namePattern == "*" || namePattern == "*.*";
    const wildcard::Pattern folded = NamePattern(Folded(namePattern));

    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::stat((folder / std::string(name)).c_str(), &st) != 0) continue;
        // Lists either folders or regular files, never both. Devices, pipes and sockets are left
        // out in each case.
        if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) continue;
        if (!everything && !wildcard::Matches(folded, Folded(name))) continue;
        names.emplace_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int GetAttr(std::string_view path) {
    const struct stat st = StatExisting(path);
    // The flags add up, so a read-only regular file reports both Archive and ReadOnly.
    int attributes = attr::Normal;
    if (S_ISDIR(st.st_mode)) attributes |= attr::Directory;
    if (S_ISREG(st.st_mode)) attributes |= attr::Archive;
    if (IsReadOnly(st)) attributes |= attr::ReadOnly;
    return attributes;
}

void SetAttr(std::string_view path, int attributes) {
    const struct stat st = StatExisting(path);
    const mode_t mode = (attributes & attr::ReadOnly) ? (st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH))
                                                      : (st.st_mode | S_IWUSR);
    // st_mode also holds the file type, and the mask leaves only the permission bits that chmod
    // accepts.
    if (::chmod(HostPath(path).c_str(), mode & 07777) != 0) RaiseErrno(errno, HostPath(path));
}

Date FileDateTime(std::string_view path) {
    const struct stat st = StatExisting(path);
    struct tm local;
    // The modification time in whole seconds, turned below into the machine's local time.
    const time_t t = st.st_mtim.tv_sec;
    if (!::localtime_r(&t, &local)) Raise(err::InvalidCall);
    CivilDateTime c;
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = local.tm_sec;
    return Date::FromCivil(c);
}

}  // namespace rt
