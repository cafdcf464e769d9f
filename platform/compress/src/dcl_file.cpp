// File-to-file implode and explode, and the status texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "compress/dcl.h"
#include "rt/internal/posix.h"

namespace dcl {

namespace posix = dpx::posix;

std::string_view StatusText(Status status) {
    switch (status) {
        case Status::Ok:
            return "no error";
        case Status::InvalidDictionary:
            return "invalid dictionary size";
        case Status::InvalidMode:
            return "invalid literal mode";
        case Status::BadData:
            return "bad or truncated compressed data";
        case Status::Aborted:
            return "output refused";
        case Status::TooLarge:
            return "expanded data longer than allowed";
        case Status::ReadError:
            return "source cannot be read";
        case Status::WriteError:
            return "destination cannot be written";
    }
    return "unknown status";
}

namespace {

// Reads the source and writes the result into a staging file beside the
// destination that takes the destination's name only when the whole
// operation succeeded. The staging file is created 0600, or with the
// source's permissions where those are stricter, so the result never shows
// more than its source; it has no name until then where the file system
// allows it, so a killed operation leaves nothing behind.
template <class Run>
Status FileToFile(const std::filesystem::path& source, const std::filesystem::path& destination, Run run) {
    const posix::Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!in.valid() || ::fstat(in.get(), &st) != 0) return Status::ReadError;
    posix::StagedFile out;
    if (!out.Open(destination, st.st_mode & 0600)) return Status::WriteError;
    bool readFailed = false;
    bool writeFailed = false;
    const Source src = [&](uint8_t* buffer, size_t capacity) -> size_t {
        const ssize_t n = posix::ReadFull(in.get(), buffer, capacity);
        if (n < 0) {
            readFailed = true;
            return 0;
        }
        return static_cast<size_t>(n);
    };
    const Sink sink = [&](const uint8_t* data, size_t size) {
        if (!posix::WriteAll(out.fd(), data, size)) writeFailed = true;
        return !writeFailed;
    };
    const Status status = run(src, sink);
    if (readFailed) return Status::ReadError;
    if (writeFailed) return Status::WriteError;
    if (status != Status::Ok) return status;
    return out.Commit() ? Status::Ok : Status::WriteError;
}

}  // namespace

Status ImplodeFile(const std::filesystem::path& source, const std::filesystem::path& destination, Mode mode,
                   unsigned dictionarySize) {
    if (dictionarySize != kDictionary1K && dictionarySize != kDictionary2K && dictionarySize != kDictionary4K)
        return Status::InvalidDictionary;
    if (mode != Mode::Binary && mode != Mode::Ascii) return Status::InvalidMode;
    return FileToFile(source, destination, [&](const Source& src, const Sink& sink) {
        return Implode(src, sink, mode, dictionarySize);
    });
}

Status ExplodeFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
    return FileToFile(source, destination,
                      [&](const Source& src, const Sink& sink) { return Explode(src, sink); });
}

Status ExplodeFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                   uint64_t limit) {
    return FileToFile(source, destination, [&](const Source& src, const Sink& sink) {
        uint64_t written = 0;
        bool tooLarge = false;
        const Sink limited = [&](const uint8_t* data, size_t size) {
            if (size > limit - written) {
                tooLarge = true;
                return false;
            }
            written += size;
            return sink(data, size);
        };
        const Status status = Explode(src, limited);
        return tooLarge ? Status::TooLarge : status;
    });
}

}  // namespace dcl
