/*
 * Collects the bytes of one PDF in a private file and gives that file its final name only when
 * everything is on disk. The constructor makes the folder and opens an unnamed or hidden file,
 * Write appends through a buffer, and Publish flushes, syncs and names. A failed write is
 * remembered in error_ and surfaces at Publish, so writers need no checks. Until Publish succeeds,
 * Drop removes what was begun, and the destructor calls it as well. The file counter and the last
 * path are shared by the whole process.
 */
#include "pdf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "errors.h"
#include "rt/error.h"
#include "rt/internal/posix.h"
#include "rt/text.h"

namespace fs = std::filesystem;

namespace prn {

namespace {

constexpr size_t kMaxTitleChars = 100;

bool Kept(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) || c == ' ' || c == '-' || c == '_';
    // The Latin-1 letters (accented vowels, ñ, ç...), not its signs.
    return c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char s[32];
    std::strftime(s, sizeof s, "%Y%m%d-%H%M%S", &local);
    return s;
}

// One count for all documents of the process, so two with the same title and second still get
// different names.
unsigned& Counter() {
    static unsigned counter = 0;
    return counter;
}

std::string& Last() {
    static std::string last;
    return last;
}

}  // namespace

std::string PdfFolder() {
    const char* setting = std::getenv("DPX_PDF_DIR");
    // A variable that is set but empty counts as unset, and the PDF folder under the current
    // directory is used.
    if (setting && *setting) return setting;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return (cwd / "PDF").string();
}

std::string FileTitle(std::string_view title) {
    std::string out;
    size_t chars = 0;
    size_t pos = 0;
    // The limit is counted in characters before trimming. Kept characters take at most two bytes
    // in UTF-8, so the title stays within 200 bytes. For example "Acta 12/3 " becomes "Acta 12_3".
    while (pos < title.size() && chars < kMaxTitleChars) {
        const char32_t c = rt::Utf8Next(title, pos);
        rt::Utf8Append(out, Kept(c) ? c : U'_');
        ++chars;
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "documento";
    out.erase(0, first);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

namespace {

constexpr size_t kBufferBytes = 64 * 1024;

// The error of a document that could not be written out.
int WriteErrorOf(int osError) {
    return rt::SystemErrorNumber(osError) == rt::err::DiskFull ? rt::err::DiskFull : rt::err::DeviceIO;
}

// An unnamed file can be given a name only through its link in /proc
// (linking the descriptor itself needs a privilege).
bool CanNameUnnamed() {
    return ::access("/proc/self/fd", X_OK) == 0;
}

}  // namespace

PdfOutput::PdfOutput(std::string_view title, bool unnamed) {
    const fs::path folder = PdfFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An error is ignored when the folder is there all the same.
    if (ec && !fs::is_directory(folder)) {
        const int number = rt::SystemErrorNumber(ec.value());
        RaiseError(number == rt::err::PermissionDenied ? number : rt::err::PathNotFound);
    }
    folder_ = folder.string();
    stem_ = FileTitle(title) + " " + TimeStamp();
    // Without O_EXCL an unnamed file may be linked into the folder later, which Publish relies on.
    // If the open fails, fd_ stays negative and the loop below makes a hidden file.
    if (unnamed && CanNameUnnamed()) fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // A file system without unnamed files: a hidden one, marked as a work file
    // of this process.
    static std::atomic<uint64_t> staged{0};
    // Only a name already taken is tried again, with the next number; any other error raises at
    // once.
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        const std::string path =
            (folder / dpx::posix::WorkFileName(stem_, staged.fetch_add(1), ".", ".tmp")).string();
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            staging_ = path;
        } else if (errno != EEXIST) {
            RaiseError(rt::SystemErrorNumber(errno));
        }
    }
    if (fd_ < 0) RaiseError(rt::err::PathFileAccess);
    ::fchmod(fd_, 0600);  // whatever the umask left
    // Added after the hidden name was built, so only the final name has the dash before its
    // number.
    stem_ += "-";
    buffer_.reserve(kBufferBytes);
}

PdfOutput::~PdfOutput() {
    Drop();
}

// May be called repeatedly: each member is reset once released, so a second call does nothing.
void PdfOutput::Drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!staging_.empty()) ::unlink(staging_.c_str());
    staging_.clear();
    buffer_.clear();
}

bool PdfOutput::Flush() {
    if (error_ == 0 && !buffer_.empty() && !dpx::posix::WriteAll(fd_, buffer_.data(), buffer_.size()))
        error_ = errno;
    // Emptied after a failure too, as nothing more of this document will be written.
    buffer_.clear();
    return error_ == 0;
}

void PdfOutput::Write(const char* data, size_t size) {
    if (error_ != 0 || fd_ < 0) return;
    // Flushing first keeps the bytes in order: with 60 KB buffered, a block of 10 KB sends out the
    // 60 KB and is then buffered itself. A block of 64 KB or more goes straight to the file.
    if (buffer_.size() + size > kBufferBytes && !Flush()) return;
    if (size < kBufferBytes) {
        buffer_.insert(buffer_.end(), data, data + size);
    } else if (!dpx::posix::WriteAll(fd_, data, size)) {
        error_ = errno;
    }
}

void PdfOutput::Fail(int osError) {
    Drop();
    RaiseError(WriteErrorOf(osError));
}

std::string PdfOutput::Publish() {
    if (fd_ < 0) Fail(EBADF);
    if (!Flush()) Fail(error_);
    // EINVAL and EROFS mean the file does not support syncing, which does not fail the document.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
    // A named file is closed before it takes its name, an unnamed one after:
    // its name comes through its descriptor.
    if (!staging_.empty()) {
        // fd_ is cleared before closing, so that Drop cannot close the same descriptor again after
        // a failure.
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0 && errno != EINTR) Fail(errno);
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100000; ++attempt) {
        // Each attempt takes a new number: if "-1.pdf" exists, "-2.pdf" is tried next.
        const std::string path = (fs::path(folder_) / (stem_ + std::to_string(++Counter()) + ".pdf")).string();
        bool named = false;
        if (staging_.empty()) {
            named = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
        } else {
            named = ::renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
            // A file system that cannot refuse to replace: a link refuses.
            if (!named && (errno == EINVAL || errno == ENOSYS) && ::link(staging_.c_str(), path.c_str()) == 0) {
                ::unlink(staging_.c_str());
                named = true;
            }
            // With the hidden name gone, Drop has nothing left to unlink.
            if (named) staging_.clear();
        }
        if (named) {
            if (fd_ >= 0 && ::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) {
                // Saved first because unlink may change errno. The new name is removed so that a
                // document whose close failed is not left looking complete.
                const int error = errno;
                ::unlink(path.c_str());
                Fail(error);
            }
            return path;
        }
        if (errno != EEXIST) Fail(errno);
    }
    Fail(EEXIST);
}

std::string LastPdfFile() {
    return Last();
}

void SetLastPdfFile(std::string path) {
    Last() = std::move(path);
}

}  // namespace prn
