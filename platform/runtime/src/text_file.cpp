// Text files: Open ... For Input / Output / Append, line by line in a code
// page, and the whole-file conveniences.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files_internal.h"

namespace rt {

using namespace files_detail;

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
            const int e = errno;
            in.resize(old);
            RaiseIo(e);
        }
        in.resize(old + static_cast<size_t>(n));
        return n > 0;
    }

    void Flush() {
        std::string pending;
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
    if (mode == OpenMode::Output && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::ftruncate(fd.get(), 0) != 0) {
        RaiseIo(errno);
    }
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
    return f.inPos >= f.in.size() && !f.Fill();
}

bool TextFile::ReadLine(std::string& line) {
    auto& f = Use(impl_);
    f.RequireInput();
    size_t scan = f.inPos;
    for (;;) {
        size_t i = scan;
        while (i < f.in.size() && f.in[i] != '\r' && f.in[i] != '\n') ++i;
        if (i < f.in.size()) {
            if (f.in[i] == '\r' && i + 1 == f.in.size()) {
                // A CR at the end of what was read: an LF may follow.
                const size_t rel = i - f.inPos;
                f.Fill();
                i = f.inPos + rel;
            }
            const size_t endLength = f.in[i] == '\r' && i + 1 < f.in.size() && f.in[i + 1] == '\n' ? 2 : 1;
            line = DecodeBytes(std::string_view(f.in).substr(f.inPos, i - f.inPos), f.cp);
            f.inPos = i + endLength;
            return true;
        }
        const size_t rel = i - f.inPos;
        if (!f.Fill()) {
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
    while (f.Fill()) {
    }
    std::string text = DecodeBytes(std::string_view(f.in).substr(f.inPos), f.cp);
    f.inPos = f.in.size();
    return text;
}

void TextFile::Print(std::string_view text) {
    auto& f = Use(impl_);
    f.RequireOutput();
    f.out += EncodeText(text, f.cp);
    if (f.out.size() >= kChunk) f.Flush();
}

void TextFile::PrintLine(std::string_view text) {
    Print(text);
    impl_->out += "\r\n";
}

int64_t TextFile::Length() {
    auto& f = Use(impl_);
    if (f.mode != OpenMode::Input) f.Flush();
    return SizeOf(f.fd.get());
}

int64_t TextFile::Position() {
    auto& f = Use(impl_);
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
        f.in.clear();
        f.inPos = 0;
        f.inStart = position - 1;
    } else {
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
    CloseFd(impl->fd.release());
}

bool TextFile::IsOpen() const {
    return impl_ != nullptr;
}

std::vector<std::string> ReadAllLines(std::string_view path, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Input, cp);
    std::vector<std::string> lines;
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
    f.Close();
}

void WriteAllText(std::string_view path, std::string_view text, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Output, cp);
    f.Print(text);
    f.Close();
}

void AppendLine(std::string_view path, std::string_view line, CodePage cp) {
    TextFile f = TextFile::Open(path, OpenMode::Append, cp);
    f.PrintLine(line);
    f.Close();
}

}  // namespace rt
