#pragma once
// Files and folders as the original runtime offered them. Paths are Windows
// paths as the system's code writes them ("_PRN\F_LOG.TXT", App path + "\x"),
// possibly mixed with host paths, and are mapped to host paths by HostPath.
// Text files are Windows-1252 on disk (CP850 on request) and UTF-8 in memory;
// lines are written with CR LF and read up to CR LF, CR or LF. Failures raise
// the runtime's file errors:
//   52 bad file name or number (empty path, a file that is closed)
//   53 file not found             54 bad file mode (reading an output file)
//   58 file already exists        59 bad record length
//   61 disk full                  62 input past end of file
//   63 bad record number (a position or record below 1)
//   70 permission denied (no right, or the file is held by another opener)
//   75 path/file access error (a folder where a file is expected, a
//      read-only file, a folder that is not empty, an access the open mode
//      does not allow)
//   76 path not found (a missing folder)

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/date.h"
#include "rt/text.h"

namespace rt {

// ---- Paths ----------------------------------------------------------------

// Maps a Windows path to a host path: "\" becomes "/", a leading drive "X:" is
// dropped, repeated and trailing separators are dropped, and each component
// that exists on disk is matched without regard to case (Latin-1 folding:
// "_prn" finds "_PRN"; an exact spelling wins). A name that does not exist as
// written is taken, as Windows takes it, without trailing blanks and dots
// ("F_LOG.TXT " is "F_LOG.TXT"). Components that do not exist keep their
// spelling; "." and ".." are left to the OS. Nothing is ever upper-cased. A
// relative path stays relative to the current folder.
std::filesystem::path HostPath(std::string_view windowsPath);
std::string HostPathString(std::string_view windowsPath);

// ---- Sharing --------------------------------------------------------------

// The lock clause of Open. A file held open LockReadWrite cannot be opened by
// any other opener, in this process or another (70), and it cannot be opened
// LockReadWrite while anyone else has it open. Any open file, held or not,
// cannot be deleted (Kill), replaced (FileCopy onto it) or renamed (70), so
// a failing Kill tells a file that its holder still has open. The locks are
// advisory (flock): they bind every opener that goes through these functions.
enum class Share { Shared, LockReadWrite };

// ---- Text files -----------------------------------------------------------

enum class OpenMode { Input, Output, Append };

class TextFile {
  public:
    // Open ... For Input / Output / Append. Input of a missing file raises 53;
    // Output replaces an existing file; Append creates a missing one. A
    // missing folder raises 76, a folder given as the file 75.
    static TextFile Open(std::string_view path, OpenMode mode, CodePage cp = CodePage::Windows1252);
    TextFile(TextFile&&) noexcept;
    TextFile& operator=(TextFile&&) noexcept;
    ~TextFile();

    // EOF(): true when no byte is left to read (an empty file is at its end
    // at once; after the last line, also when that line had a line end).
    bool AtEnd();
    // Line Input: the next line without its end; raises 62 at the end. A
    // line ends at CR LF, CR or LF; a last line without a line end is a line.
    std::string LineInput();
    // The next line, or false at the end.
    bool ReadLine(std::string& line);
    // The rest of the file, decoded, line ends included.
    std::string ReadRest();
    // Print #n, text; (no line end) and Print #n, text (with CR LF). A
    // character the code page cannot hold is written as "?".
    void Print(std::string_view text);
    void PrintLine(std::string_view text = {});
    // LOF(): the length of the file in bytes (what was printed included).
    int64_t Length();
    // Seek(): the byte position of the next read or write, from 1. Seek n
    // moves there; a write there overwrites, in Append mode too.
    int64_t Position();
    void Seek(int64_t position);
    void Close();
    bool IsOpen() const;

  private:
    TextFile() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whole-file conveniences over TextFile.
std::vector<std::string> ReadAllLines(std::string_view path, CodePage cp = CodePage::Windows1252);
std::string ReadAllText(std::string_view path, CodePage cp = CodePage::Windows1252);
// Writes lines each ended by CR LF, replacing the file.
void WriteAllLines(std::string_view path, const std::vector<std::string>& lines,
                   CodePage cp = CodePage::Windows1252);
// Writes the text as it is (no line end added), replacing the file.
void WriteAllText(std::string_view path, std::string_view text, CodePage cp = CodePage::Windows1252);
// Opens for appending (creating a missing file), writes the line and CR LF,
// closes.
void AppendLine(std::string_view path, std::string_view line, CodePage cp = CodePage::Windows1252);

// ---- Binary and random-access files --------------------------------------

enum class Access { Read, Write, ReadWrite };

class BinaryFile {
  public:
    // Open ... For Binary: creates a missing file unless `access` is Read
    // (then 53). Positions start at 1; bytes are raw (no code page).
    static BinaryFile Open(std::string_view path, Access access = Access::ReadWrite,
                           Share share = Share::Shared);
    BinaryFile(BinaryFile&&) noexcept;
    BinaryFile& operator=(BinaryFile&&) noexcept;
    ~BinaryFile();

    // Get: up to `count` bytes from `position` (fewer at the end, none past
    // it); the next position follows what was read. A position below 1
    // raises 63.
    std::string Get(int64_t position, size_t count);
    // Get at the current position: reading a file in chunks until an empty
    // answer reads it all.
    std::string Read(size_t count);
    // Put: writes at `position` (past the end, the gap is filled with NUL).
    void Put(int64_t position, std::string_view bytes);
    void Write(std::string_view bytes);
    void Seek(int64_t position);
    int64_t Position() const;  // Seek(): the next position, from 1
    int64_t Length();          // LOF()
    bool AtEnd();              // no byte left at the current position
    void Truncate(int64_t length);
    void Flush();
    void Close();
    bool IsOpen() const;
    // The descriptor, for locking by the OS layer.
    int Descriptor() const;

  private:
    BinaryFile() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Open ... For Random Len = n: fixed-length records numbered from 1.
class RandomFile {
  public:
    // A record length of 0 raises 59; a missing file is created unless
    // `access` is Read (then 53).
    static RandomFile Open(std::string_view path, size_t recordLength, Access access = Access::ReadWrite,
                           Share share = Share::Shared);
    RandomFile(RandomFile&&) noexcept;
    RandomFile& operator=(RandomFile&&) noexcept;
    ~RandomFile();
    // The record's bytes, padded with NUL to the record length past the end.
    // A record number below 1 raises 63.
    std::string Get(int64_t record);
    // Writes the record, padded with blanks to the record length; bytes
    // longer than the record raise 59 and nothing is written.
    void Put(int64_t record, std::string_view bytes);
    // Records in the file; a last, shorter record counts.
    int64_t RecordCount();
    size_t RecordLength() const;
    void Close();
    bool IsOpen() const;

  private:
    RandomFile() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---- Files and folders ------------------------------------------------------

bool FileExists(std::string_view path);    // a regular file; never raises
bool FolderExists(std::string_view path);  // a folder; never raises
// FileLen: bytes of a file (53 when missing, 75 for a folder).
int64_t FileLen(std::string_view path);
// Kill: deletes a file. 53 when the file is missing, 76 when its folder is;
// 75 when it is a folder or read-only; 70 when it is open or no right allows
// it. Kill does not take wildcards here.
void Kill(std::string_view path);
// FileCopy: copies, replacing the target (53 when the source is missing, 76
// when the target's folder is missing, 75 when the target is a folder or
// read-only, 70 when either file is held or source and target are one file).
// The target gets the source's bytes, permissions and modification time; it
// is replaced only once the copy is complete, so a failed copy leaves it as
// it was.
void FileCopy(std::string_view source, std::string_view target);
// Name old As new: renames or moves a file or folder (53 when missing, 58
// when the target exists, 76 when the target's folder is missing). The new
// name keeps its spelling: a rename that only changes letter case works.
void Rename(std::string_view from, std::string_view to);
// MkDir (75 when it exists, 76 when its parent is missing) and RmDir (75 when
// not empty, 76 when missing or not a folder).
void MkDir(std::string_view path);
void RmDir(std::string_view path);
// Creates a folder and every missing parent; no error when it exists, 75 when
// a file stands where a folder should be. An empty path does nothing.
void MkDirAll(std::string_view path);
// Dir(pattern): the names (not paths) of the files of the pattern's folder
// whose names match its last component ("*" and "?", without regard to case;
// "*.*" is every name; a pattern ending in a separator lists everything),
// sorted by name without regard to case. `folders` lists sub-folders instead
// of files ("." and ".." left out). A missing folder gives no names; an empty
// pattern raises 52.
std::vector<std::string> Dir(std::string_view pattern, bool folders = false);

// File attributes (GetAttr / SetAttr): read-only is a file without write
// permission for its owner; every regular file reports the archive bit.
namespace attr {
inline constexpr int Normal = 0;
inline constexpr int ReadOnly = 1;
inline constexpr int Hidden = 2;
inline constexpr int System = 4;
inline constexpr int Directory = 16;
inline constexpr int Archive = 32;
}  // namespace attr
// 53 when missing.
int GetAttr(std::string_view path);
// Only the read-only bit has an effect: set, it removes every write
// permission; clear, it gives the owner write permission back. 53 when
// missing.
void SetAttr(std::string_view path, int attributes);

// File modification time as a local date (53 when missing).
Date FileDateTime(std::string_view path);
// The current folder, and the folder and file-name parts of a Windows path
// (split at its last "\" or "/"; without one, the folder is "" and the name
// the whole path).
std::string CurDir();
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
// Joins a folder and a name with one "\" between them (none added when the
// folder already ends in a separator; an empty folder gives the name).
std::string JoinPath(std::string_view folder, std::string_view name);

// ---- Work files beside a target -------------------------------------------------
// A file the system writes beside the file whose place it is to take (the
// staging file of a copy or of a written file, a backup's intermediate file)
// is named after that file with the mark ".~DPX<process>_<count>_<computer>",
// the part taken from the file's name cut so that the whole name stays
// within the system's limit whatever that name's length. The name alone then
// tells what a killed process left behind.

// This computer's tag in those names: 8 hexadecimal digits.
std::string ComputerTag();
// As much of `name` (a file name, no folder) as fits, then the mark of this
// process with `count`.
std::string WorkFileName(std::string_view name, uint64_t count);
// The process that made a work file, when `fileName` is the name of one made
// on this computer (the staging files' hidden form included); nothing for
// any other name.
std::optional<long> WorkFileOwner(std::string_view fileName);
// The name of the file that a staging file (the hidden form, written beside
// a file before it takes the file's place) stands for; nothing for any
// other name. A process killed while it wrote a file leaves one.
std::optional<std::string> StagedFileTarget(std::string_view fileName);

}  // namespace rt
