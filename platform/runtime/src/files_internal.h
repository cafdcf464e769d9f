#pragma once
// Internal to the runtime: what its text files, binary and random-access
// files and file statements share. Opens take a flock() on the file so that a
// file held "Lock Read Write" keeps other openers out, and so that an open
// file cannot be deleted or replaced.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/internal/posix.h"

namespace rt::files_detail {

namespace fs = std::filesystem;
using dpx::posix::Fd;

inline constexpr size_t kChunk = 64 * 1024;

bool IsFolder(const fs::path& p);
bool ParentIsFolder(const fs::path& host);
inline bool IsReadOnly(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// The runtime's number for a failed call on `host`, and for a failed read or
// write on an open file.
[[noreturn]] void RaiseErrno(int e, const fs::path& host);
[[noreturn]] void RaiseIo(int e);

// 52 for an empty name or one holding NUL; the host path of a name.
void CheckName(std::string_view path);
fs::path MapName(std::string_view path);

// Takes a regular file for this caller alone while it is deleted, renamed or
// replaced: 70 when any other opener has it open.
Fd HoldAlone(const fs::path& host);
// Opens a file (never a folder: 75) and takes its share lock.
Fd OpenFile(std::string_view path, int flags, Share share);

// Writes that raise the runtime's numbers.
void WriteAll(int fd, const char* data, size_t size);
void PwriteAll(int fd, const char* data, size_t size, int64_t offset);
int64_t SizeOf(int fd);
void CloseFd(int fd);
// Copies the rest of `from` onto `to` with the permissions and times of `st`.
void CopyContents(int from, int to, const struct stat& st);

// The open file behind a handle; 52 once it is closed.
template <class P>
auto& Use(P& impl) {
    if (!impl) Raise(err::BadFileNameOrNumber);
    return *impl;
}

}  // namespace rt::files_detail
