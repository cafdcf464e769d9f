#include "win/ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "host.h"
#include "rt/internal/posix.h"
#include "rt/text.h"
#include "win/folders.h"

namespace win {

namespace fs = std::filesystem;
namespace posix = dpx::posix;
using posix::Fd;

namespace {

// ---- Lines of a profile ------------------------------------------------------

// White space of a profile line: blanks, tabs, line ends and the DOS end of
// file character that old files carry.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

std::string_view Trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsSpace(s[b])) ++b;
    while (e > b && IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

enum class Kind { Blank, Comment, Section, Entry, Bare };

struct Line {
    std::string raw;   // the bytes on disk, line end included
    std::string eol;   // the line end of raw: "\r\n", "\n" or "" (last line)
    std::string text;  // the line decoded, without its end
    Kind kind = Kind::Blank;
    std::string name;    // section name or key name, trimmed
    std::string value;   // the value as written, trimmed (entries)
    size_t eqEnd = 0;    // offset in text just after "=" (entries)
    size_t valueAt = 0;  // offset in text of the value's first character (entries)
    size_t nameEnd = 0;  // offset in text just after the name (bare lines)
};

Line MakeLine(std::string raw) {
    Line l;
    l.raw = std::move(raw);
    std::string_view content = l.raw;
    if (content.size() >= 2 && content.substr(content.size() - 2) == "\r\n") {
        l.eol = "\r\n";
    } else if (!content.empty() && content.back() == '\n') {
        l.eol = "\n";
    }
    content.remove_suffix(l.eol.size());
    l.text = rt::DecodeBytes(content, rt::CodePage::Windows1252);

    const std::string_view text = l.text;
    const std::string_view t = Trim(text);
    const size_t tAt = t.empty() ? 0 : static_cast<size_t>(t.data() - text.data());
    if (t.empty()) {
        l.kind = Kind::Blank;
    } else if (t[0] == ';') {
        l.kind = Kind::Comment;
    } else if (t[0] == '[' && t.rfind(']') != std::string_view::npos) {
        l.kind = Kind::Section;
        l.name = std::string(Trim(t.substr(1, t.rfind(']') - 1)));
    } else if (const size_t eq = t.find('='); eq != std::string_view::npos) {
        l.kind = Kind::Entry;
        l.name = std::string(Trim(t.substr(0, eq)));
        const std::string_view after = t.substr(eq + 1);
        const std::string_view value = Trim(after);
        l.value = std::string(value);
        l.eqEnd = tAt + eq + 1;
        l.valueAt = value.empty() ? l.eqEnd : static_cast<size_t>(value.data() - text.data());
    } else {
        l.kind = Kind::Bare;
        l.name = std::string(t);
        l.nameEnd = tAt + t.size();
    }
    return l;
}

Line MakeLine(std::string_view text, const std::string& eol) {
    return MakeLine(rt::EncodeText(text, rt::CodePage::Windows1252) + eol);
}

struct Profile {
    std::vector<Line> lines;
    std::string eol = "\r\n";  // the line end of new lines: the file's own
};

Profile Parse(std::string_view bytes) {
    Profile p;
    bool styleKnown = false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        const size_t end = nl == std::string_view::npos ? bytes.size() : nl + 1;
        p.lines.push_back(MakeLine(std::string(bytes.substr(start, end - start))));
        if (!styleKnown && !p.lines.back().eol.empty()) {
            p.eol = p.lines.back().eol;
            styleKnown = true;
        }
        start = end;
    }
    return p;
}

std::string Serialize(const Profile& p) {
    std::string out;
    for (const Line& l : p.lines) out += l.raw;
    return out;
}

constexpr size_t npos = std::string::npos;

size_t FindSection(const Profile& p, std::string_view name, size_t from = 0) {
    for (size_t i = from; i < p.lines.size(); ++i)
        if (p.lines[i].kind == Kind::Section && rt::EqualsNoCase(p.lines[i].name, name)) return i;
    return npos;
}

size_t SectionEnd(const Profile& p, size_t header) {
    size_t i = header + 1;
    while (i < p.lines.size() && p.lines[i].kind != Kind::Section) ++i;
    return i;
}

bool IsKeyLine(const Line& l, std::string_view key) {
    return (l.kind == Kind::Entry || l.kind == Kind::Bare) && rt::EqualsNoCase(l.name, key);
}

// Gives the line a line end when it is the last line of a file without one.
void EnsureEnded(Profile& p, size_t index) {
    Line& l = p.lines[index];
    if (l.eol.empty()) {
        l.raw += p.eol;
        l.eol = p.eol;
    }
}

// ---- Files -----------------------------------------------------------------------

fs::path ProfilePath(std::string_view fileName) {
    if (fileName.find('\\') == std::string_view::npos && fileName.find('/') == std::string_view::npos)
        return detail::ToHost(WindowsDirectory() + "/" + std::string(fileName));
    return detail::ToHost(fileName);
}

// Takes the profile's lock, waiting a short while for another opener (a
// writer of the profile, or a program that holds the file open through the
// runtime's files) to let go; then the operation fails, as a profile
// function fails on a file that another program holds. A file system that
// keeps no locks gives none and the operation goes on.
int Lock(int fd, int op) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        if (::flock(fd, op | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return 0;
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The profile of a file, read under a shared lock; false when the file is
// missing or cannot be read.
bool Load(std::string_view fileName, Profile& profile) {
    if (fileName.empty()) return false;
    const fs::path path = ProfilePath(fileName);
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return false;
    struct stat st {};
    std::string bytes;
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || Lock(fd.get(), LOCK_SH) != 0 ||
        !posix::ReadAll(fd.get(), bytes))
        return false;
    profile = Parse(bytes);
    return true;
}

// Replaces the file's content: a new file written beside it takes its place,
// so that a failed write (a full disk) or a kill never leaves half a file.
// Where the folder does not let us create that file, the file is rewritten in
// place.
bool Replace(const fs::path& path, int lockedFd, const struct stat& st, std::string_view bytes) {
    posix::StagedFile staged;
    if (staged.Open(path, 0600)) {
        if (!posix::WriteAll(staged.fd(), bytes) || ::fchmod(staged.fd(), st.st_mode & 07777) != 0)
            return false;
        // A file of another user that we may write keeps its owner where the
        // system lets us; where it does not, the file becomes ours, with all
        // its content.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            if (::fchown(staged.fd(), st.st_uid, st.st_gid) != 0) {
                // not permitted: keep our ownership
            }
        }
        return staged.Commit();
    }
    // In place.
    if (::lseek(lockedFd, 0, SEEK_SET) != 0) return false;
    if (!posix::WriteAll(lockedFd, bytes)) return false;
    return ::ftruncate(lockedFd, static_cast<off_t>(bytes.size())) == 0;
}

// Reads, edits and writes back a profile under an exclusive lock. `edit`
// answers whether it changed the profile. A missing file is created only
// when `create`; otherwise there is nothing to edit and the answer is true.
template <class Edit>
bool Modify(std::string_view fileName, bool create, Edit&& edit) {
    if (fileName.empty()) return false;
    fs::path path = ProfilePath(fileName);
    {
        std::error_code ec;
        if (fs::is_symlink(path, ec)) {
            const fs::path target = fs::canonical(path, ec);
            if (!ec) path = target;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        Fd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
        if (!fd.valid()) {
            if (errno != ENOENT) return false;
            if (!create) return true;
            fd = Fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
            if (!fd.valid()) return false;
        }
        struct stat st {};
        struct stat now {};
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || Lock(fd.get(), LOCK_EX) != 0) return false;
        // Another writer may have replaced the file while we waited for the
        // lock: then start again on the new file.
        if (::stat(path.c_str(), &now) != 0 || now.st_ino != st.st_ino || now.st_dev != st.st_dev) continue;
        std::string bytes;
        if (!posix::ReadAll(fd.get(), bytes)) return false;
        Profile profile = Parse(bytes);
        return !edit(profile) || Replace(path, fd.get(), st, Serialize(profile));
    }
    return false;
}

// ---- Results -----------------------------------------------------------------------

// A text into a result area of `size` characters.
uint32_t CopyText(std::string_view text, uint32_t size, std::string& returned) {
    returned.clear();
    if (size == 0) return 0;
    const size_t max = size - 1;
    if (rt::CharCount(text) > max) {
        returned = rt::CharSubstr(text, 0, max);
    } else {
        returned = std::string(text);
    }
    return static_cast<uint32_t>(rt::CharCount(returned));
}

// Names each followed by a NUL into a result area of `size` characters. A
// list that does not fit, with the final NUL that ends the list, is cut to
// size - 2 characters.
uint32_t CopyList(const std::vector<std::string>& names, uint32_t size, std::string& returned) {
    returned.clear();
    if (size == 0) return 0;
    std::string all;
    for (const std::string& n : names) {
        all += n;
        all += '\0';
    }
    const size_t total = rt::CharCount(all);
    if (total + 2 <= size) {
        returned = std::move(all);
        return static_cast<uint32_t>(total);
    }
    const size_t keep = size >= 2 ? size - 2 : 0;
    returned = rt::CharSubstr(all, 0, keep);
    return static_cast<uint32_t>(keep);
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
    return v;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::vector<std::string> KeyNames(const Profile& p, size_t header) {
    std::vector<std::string> names;
    const size_t end = SectionEnd(p, header);
    for (size_t i = header + 1; i < end; ++i)
        if (p.lines[i].kind == Kind::Entry && !p.lines[i].name.empty()) names.push_back(p.lines[i].name);
    return names;
}

std::vector<std::string> SectionNames(const Profile& p) {
    std::vector<std::string> names;
    for (const Line& l : p.lines)
        if (l.kind == Kind::Section) names.push_back(l.name);
    return names;
}

// A text that would add or break lines of the file.
bool BreaksLines(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

// ---- Reading ---------------------------------------------------------------------

uint32_t GetPrivateProfileString(OptText section, OptText key, OptText defaultValue, std::string& returned,
                                 uint32_t size, std::string_view fileName) {
    returned.clear();
    if (size == 0) return 0;
    const std::string_view def = defaultValue ? TrimTrailingBlanks(*defaultValue) : std::string_view();
    Profile p;
    const bool loaded = Load(fileName, p);

    if (!section) return loaded ? CopyList(SectionNames(p), size, returned) : 0;

    const size_t header = loaded ? FindSection(p, Trim(*section)) : npos;
    if (!key) {
        if (header != npos) {
            const std::vector<std::string> names = KeyNames(p, header);
            if (!names.empty()) return CopyList(names, size, returned);
        }
        return CopyText(def, size, returned);
    }
    if (header != npos) {
        const std::string_view k = Trim(*key);
        const size_t end = SectionEnd(p, header);
        for (size_t i = header + 1; i < end; ++i) {
            const Line& l = p.lines[i];
            if (IsKeyLine(l, k)) {
                if (l.kind == Kind::Entry) return CopyText(Unquote(l.value), size, returned);
                break;  // a line without "=" has no value
            }
        }
    }
    return CopyText(def, size, returned);
}

uint32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue,
                              std::string_view fileName) {
    std::string text;
    GetPrivateProfileString(section, key, std::string_view(), text, kNoLimit, fileName);
    if (text.empty()) return static_cast<uint32_t>(defaultValue);
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < text.size() && text[i] == '0') {
        const char p = text[i + 1];
        if (p == 'x' || p == 'X') {
            base = 16;
        } else if (p == 'o' || p == 'O') {
            base = 8;
        } else if (p == 'b' || p == 'B') {
            base = 2;
        }
        if (base != 10) i += 2;
    }
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        if (digit >= base) break;
        value = value * base + digit;
    }
    return negative ? 0u - value : value;
}

uint32_t GetPrivateProfileSection(std::string_view section, std::string& returned, uint32_t size,
                                  std::string_view fileName) {
    returned.clear();
    Profile p;
    if (size == 0 || !Load(fileName, p)) return 0;
    const size_t header = FindSection(p, Trim(section));
    if (header == npos) return 0;
    std::vector<std::string> lines;
    const size_t end = SectionEnd(p, header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line& l = p.lines[i];
        if (l.kind == Kind::Entry) lines.push_back(l.name + "=" + l.value);
        if (l.kind == Kind::Bare) lines.push_back(l.name);
    }
    return CopyList(lines, size, returned);
}

uint32_t GetPrivateProfileSectionNames(std::string& returned, uint32_t size, std::string_view fileName) {
    return GetPrivateProfileString(std::nullopt, std::string_view(), std::string_view(), returned, size,
                                   fileName);
}

// ---- Writing ---------------------------------------------------------------------

bool WritePrivateProfileString(OptText section, OptText key, OptText value, std::string_view fileName) {
    if (!section) return false;
    const std::string sec(Trim(*section));
    if (BreaksLines(sec)) return false;
    std::string k;
    if (key) {
        k = std::string(Trim(*key));
        if (k.empty() || BreaksLines(k) || k.find('=') != std::string::npos || k[0] == ';' || k[0] == '[')
            return false;
    }
    if (value && BreaksLines(*value)) return false;

    if (!key) {  // delete the section, every occurrence of it
        return Modify(fileName, false, [&](Profile& p) {
            bool changed = false;
            for (size_t h = FindSection(p, sec); h != npos; h = FindSection(p, sec, h)) {
                const size_t end = SectionEnd(p, h);
                p.lines.erase(p.lines.begin() + static_cast<ptrdiff_t>(h),
                              p.lines.begin() + static_cast<ptrdiff_t>(end));
                changed = true;
            }
            return changed;
        });
    }
    if (!value) {  // delete the key from the section that readers see
        return Modify(fileName, false, [&](Profile& p) {
            const size_t h = FindSection(p, sec);
            if (h == npos) return false;
            bool changed = false;
            for (size_t i = SectionEnd(p, h); i-- > h + 1;) {
                if (IsKeyLine(p.lines[i], k)) {
                    p.lines.erase(p.lines.begin() + static_cast<ptrdiff_t>(i));
                    changed = true;
                }
            }
            return changed;
        });
    }
    const std::string v(*value);
    return Modify(fileName, true, [&](Profile& p) {
        const size_t h = FindSection(p, sec);
        if (h == npos) {
            if (!p.lines.empty()) EnsureEnded(p, p.lines.size() - 1);
            p.lines.push_back(MakeLine("[" + sec + "]", p.eol));
            p.lines.push_back(MakeLine(k + "=" + v, p.eol));
            return true;
        }
        const size_t end = SectionEnd(p, h);
        for (size_t i = h + 1; i < end; ++i) {
            Line& l = p.lines[i];
            if (!IsKeyLine(l, k)) continue;
            if (l.kind == Kind::Entry) {
                if (l.value == v) return false;
                const size_t keep = v.empty() ? l.eqEnd : l.valueAt;
                l = MakeLine(l.text.substr(0, keep) + v, l.eol);
            } else {
                l = MakeLine(l.text.substr(0, l.nameEnd) + "=" + v, l.eol);
            }
            return true;
        }
        // A new key: after the section's last line that is not blank.
        size_t last = h;
        for (size_t i = h + 1; i < end; ++i)
            if (p.lines[i].kind != Kind::Blank) last = i;
        EnsureEnded(p, last);
        p.lines.insert(p.lines.begin() + static_cast<ptrdiff_t>(last + 1), MakeLine(k + "=" + v, p.eol));
        return true;
    });
}

// ---- Conveniences ------------------------------------------------------------------

std::string ProfileString(std::string_view fileName, std::string_view section, std::string_view key,
                          std::string_view defaultValue, uint32_t size) {
    std::string out;
    GetPrivateProfileString(section, key, defaultValue, out, size, fileName);
    return out;
}

bool WriteProfileString(std::string_view fileName, std::string_view section, std::string_view key,
                        std::string_view value) {
    return WritePrivateProfileString(section, key, value, fileName);
}

bool DeleteProfileKey(std::string_view fileName, std::string_view section, std::string_view key) {
    return WritePrivateProfileString(section, key, std::nullopt, fileName);
}

bool DeleteProfileSection(std::string_view fileName, std::string_view section) {
    return WritePrivateProfileString(section, std::nullopt, std::nullopt, fileName);
}

std::vector<std::string> ProfileKeys(std::string_view fileName, std::string_view section) {
    Profile p;
    if (!Load(fileName, p)) return {};
    const size_t h = FindSection(p, Trim(section));
    return h == npos ? std::vector<std::string>() : KeyNames(p, h);
}

std::vector<std::string> ProfileSectionNames(std::string_view fileName) {
    Profile p;
    return Load(fileName, p) ? SectionNames(p) : std::vector<std::string>();
}

std::vector<std::pair<std::string, std::string>> ProfileEntries(std::string_view fileName,
                                                                std::string_view section) {
    std::vector<std::pair<std::string, std::string>> out;
    Profile p;
    if (!Load(fileName, p)) return out;
    const size_t h = FindSection(p, Trim(section));
    if (h == npos) return out;
    const size_t end = SectionEnd(p, h);
    for (size_t i = h + 1; i < end; ++i) {
        const Line& l = p.lines[i];
        if (l.kind == Kind::Entry && !l.name.empty()) out.emplace_back(l.name, std::string(Unquote(l.value)));
    }
    return out;
}

}  // namespace win
