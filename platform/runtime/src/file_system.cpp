// The file and folder statements: FileExists, FileLen, Kill, FileCopy, Name,
// MkDir, RmDir, Dir, GetAttr/SetAttr and FileDateTime. An open file cannot be
// deleted, replaced or renamed, as on the system the programs were written
// for.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "files_internal.h"
#include "rt/internal/wildcard.h"

namespace rt {

using namespace files_detail;
namespace wildcard = dpx::wildcard;

namespace {

// Answers false for an unusable name where MapName would raise, which lets FileExists and
// FolderExists be asked about any text.
bool StatPath(std::string_view path, struct stat& st) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    const fs::path host = HostPath(path);
    return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

// stat of an existing file or folder; 53 when there is none.
struct stat StatExisting(std::string_view path) {
    // Uses stat, so a symbolic link is described by what it points to. A missing parent folder is
    // reported as FileNotFound too, unlike in RaiseErrno.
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
    // The separator stays with the folder part below (cut + 1), so for "\x" the folder mapped is
    // "\" and not an empty name.
    const size_t cut = path.find_last_of("\\/");
    std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    // Trailing blanks and dots are dropped, as HostPath drops them.
    const size_t last = name.find_last_not_of(" .");
    // "Report. " becomes "Report". A name made only of blanks and dots has no last character to
    // cut at and passes unchanged.
    if (last != std::string_view::npos) name = name.substr(0, last + 1);
    if (name.empty()) Raise(err::BadFileNameOrNumber);
    if (cut == std::string_view::npos) return fs::path(std::string(name));
    return HostPath(path.substr(0, cut + 1)) / std::string(name);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    // An inode number is unique only within its device, so both must match. Two hard links to one
    // file count as the same file.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A move to another file system: a copy that takes the new name only once
// it is complete (and never over a file that appeared meanwhile), then the
// original goes.
void MoveAcross(const fs::path& from, const fs::path& to) {
    Fd src(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (src.get() < 0) RaiseErrno(errno, from);
    struct stat st;
    if (::fstat(src.get(), &st) != 0) RaiseIo(errno);
    dpx::posix::StagedFile dst;
    // Created readable by the owner alone. CopyContents gives it the source's permissions once the
    // data is in.
    if (!dst.Open(to, 0600)) RaiseErrno(errno, to);
    CopyContents(src.get(), dst.fd(), st);
    if (!dst.Commit(false)) RaiseErrno(errno, to);
    // The source goes last, so a failure while copying or committing leaves it in place.
    if (::unlink(from.c_str()) != 0) RaiseErrno(errno, from);
}

// A file-name pattern over code points: "*" any run, "?" any character.
wildcard::Pattern NamePattern(std::u32string_view pattern) {
    wildcard::Pattern out;
    for (const char32_t c : pattern) out.push_back(wildcard::Simple(c, false));
    return out;
}

// Dir folds both the pattern and each name through this, which makes matching ignore case. Working
// on code points lets "?" stand for one character even where UTF-8 needs several bytes.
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
    // lstat looks at the entry itself. A symbolic link is therefore not a regular file here: it
    // skips the read-only test and the lock, and unlink removes the link, not its target.
    if (::lstat(host.c_str(), &st) != 0) RaiseErrno(errno, host);
    if (S_ISDIR(st.st_mode)) Raise(err::PathFileAccess);
    // Tested by hand because POSIX unlink asks for write permission on the folder, not on the
    // file.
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
    // Declared outside the block so that the lock on an existing target lasts until after Commit.
    // It stays empty when there is no target yet.
    Fd hold;
    if (::stat(host.c_str(), &tst) == 0) {
        if (S_ISDIR(tst.st_mode)) Raise(err::PathFileAccess);
        // Copying a file onto itself would empty it.
        if (SameFile(sst, tst)) Raise(err::PermissionDenied);
        if (IsReadOnly(tst)) Raise(err::PathFileAccess);
        hold = HoldAlone(host);
    }

    // The copy is made beside the target and replaces it once complete.
    dpx::posix::StagedFile out;
    if (!out.Open(host, 0600)) RaiseErrno(errno, host);
    CopyContents(src.get(), out.fd(), sst);
    if (!out.Commit()) RaiseErrno(errno, host);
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
        // Reached when nothing has exactly the new spelling. Renaming Data.txt to DATA.TXT finds
        // the old entry through HostPath, sees the same file, and goes on to the rename since the
        // spellings differ.
        const fs::path mapped = HostPath(dst.string());
        exists = mapped != dst && ::lstat(mapped.c_str(), &dstat) == 0;
        existing = mapped;
    }
    if (exists) {
        if (!SameFile(sst, dstat)) Raise(err::FileAlreadyExists);
        if (existing == dst) return;  // renamed to its own name
    }

    Fd hold;
    if (S_ISREG(sst.st_mode)) hold = HoldAlone(src);
    int e = 0;
    // With RENAME_NOREPLACE the kernel checks for an existing target and renames in one step, so a
    // file created after the checks above is not overwritten.
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return;
    e = errno;
    if (e == EINVAL || e == ENOSYS) {
        // A file system that cannot refuse to replace: look first.
        struct stat ignored;
        if (::lstat(dst.c_str(), &ignored) == 0) Raise(err::FileAlreadyExists);
        if (::rename(src.c_str(), dst.c_str()) == 0) return;
        e = errno;
    }
    // Only regular files are copied across file systems. A folder falls through to RaiseErrno and
    // ends as PathFileAccess.
    if (e == EXDEV && S_ISREG(sst.st_mode)) {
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
        // RaiseErrno would report FileAlreadyExists for this errno, so it is caught first.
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
                Raise(err::PathNotFound);
            // POSIX allows either errno for a folder that still has entries.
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
    for (const auto& part : host) {
        prefix /= part;
        if (part == "/" || part == "." || part == "..") continue;
        struct stat st;
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) Raise(err::PathFileAccess);
            continue;
        }
        if (::mkdir(prefix.c_str(), 0777) != 0) {
            // Another process may create the folder between the stat and the mkdir. That is as
            // good as having made it here.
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
    if (cut == std::string_view::npos && namePattern.size() >= 2 && namePattern[1] == ':') {
        namePattern.remove_prefix(2);  // "C:*.INI"
    }
    if (folder.empty()) folder = ".";
    // "*.*" is taken as everything, so names without a dot are listed too, which plain matching
    // would leave out.
    const bool everything = namePattern.empty() || namePattern == "*" || namePattern == "*.*";
    const wildcard::Pattern folded = NamePattern(Folded(namePattern));

    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    // A folder that is missing or cannot be read gives an empty list, not an error.
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        // stat follows links, so a link is listed by the kind of its target and a dangling one is
        // skipped.
        if (::stat((folder / std::string(name)).c_str(), &st) != 0) continue;
        if (folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) continue;
        if (!everything && !wildcard::Matches(folded, Folded(name))) continue;
        names.emplace_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareNoCase(a, b);
        // Names that differ only in case compare equal above. The byte comparison then settles
        // their order, so it does not depend on readdir.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int GetAttr(std::string_view path) {
    const struct stat st = StatExisting(path);
    int attributes = attr::Normal;
    if (S_ISDIR(st.st_mode)) attributes |= attr::Directory;
    if (S_ISREG(st.st_mode)) attributes |= attr::Archive;
    if (IsReadOnly(st)) attributes |= attr::ReadOnly;
    return attributes;
}

void SetAttr(std::string_view path, int attributes) {
    const struct stat st = StatExisting(path);
    // Only the ReadOnly flag has an effect. Setting it removes all write bits, clearing it
    // restores the owner's alone: 0664 becomes 0444 and then 0644.
    const mode_t mode = (attributes & attr::ReadOnly) ? (st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH))
                                                      : (st.st_mode | S_IWUSR);
    if (::chmod(HostPath(path).c_str(), mode & 07777) != 0) RaiseErrno(errno, HostPath(path));
}

Date FileDateTime(std::string_view path) {
    const struct stat st = StatExisting(path);
    struct tm local;
    const time_t t = st.st_mtim.tv_sec;
    if (!::localtime_r(&t, &local)) Raise(err::InvalidCall);
    CivilDateTime c;
    // struct tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    c.second = local.tm_sec;
    return Date::FromCivil(c);
}

std::string ComputerTag() {
    return dpx::posix::ComputerTag();
}

std::string WorkFileName(std::string_view name, uint64_t count) {
    return dpx::posix::WorkFileName(name, count);
}

std::optional<std::string> StagedFileTarget(std::string_view fileName) {
    return dpx::posix::StagedTarget(fileName);
}

std::optional<long> WorkFileOwner(std::string_view fileName) {
    const std::optional<pid_t> owner = dpx::posix::WorkFileOwner(fileName);
    // No owner in the name stays distinct from any process number, and the pid_t type is kept out
    // of the result.
    if (!owner) return std::nullopt;
    return static_cast<long>(*owner);
}

}  // namespace rt
