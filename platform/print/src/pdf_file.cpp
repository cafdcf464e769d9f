#include "pdf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "errors.h"
#include "rt/error.h"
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
    if (setting && *setting) return setting;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return (cwd / "PDF").string();
}

std::string FileTitle(std::string_view title) {
    std::string out;
    size_t chars = 0;
    size_t pos = 0;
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

NewFile CreatePdfFile(std::string_view title) {
    const fs::path folder = PdfFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec && !fs::is_directory(folder)) {
        const int number = FileErrorOf(ec.value());
        RaiseError(number == rt::err::PermissionDenied ? number : rt::err::PathNotFound);
    }
    const std::string stem = FileTitle(title) + " " + TimeStamp() + "-";
    for (int attempt = 0; attempt < 100000; ++attempt) {
        const std::string path = (folder / (stem + std::to_string(++Counter()) + ".pdf")).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);  // whatever the umask left
            return {fd, path};
        }
        if (errno != EEXIST) RaiseError(FileErrorOf(errno));
    }
    RaiseError(rt::err::PathFileAccess);
}

std::string LastPdfFile() {
    return Last();
}

void SetLastPdfFile(std::string path) {
    Last() = std::move(path);
}

}  // namespace prn
