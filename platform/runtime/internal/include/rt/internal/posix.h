#pragma once
// Internal to the platform layer: the POSIX plumbing shared by the runtime's
// files, the INI engine, the database lock and the compressor. Nothing here
// raises: a call answers false (or -1) with errno set, and each library turns
// that into its own errors.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dpx::posix {

// An owning file descriptor, closed when it goes.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Gives the descriptor up without closing it.
    int release();
    // Closes the descriptor (if any); false with errno when close(2) failed.
    bool reset();

  private:
    int fd_ = -1;
};

// read(2) / pread(2) until `size` bytes are read or the file ends, retrying
// when a signal interrupts: the number of bytes read, -1 on failure.
ssize_t ReadFull(int fd, void* data, size_t size);
ssize_t PreadFull(int fd, void* data, size_t size, off_t offset);
// The rest of the file from the current position, replacing `bytes`.
bool ReadAll(int fd, std::string& bytes);
// write(2) / pwrite(2) of every byte, retrying interrupted and short writes.
bool WriteAll(int fd, const void* data, size_t size);
bool WriteAll(int fd, std::string_view bytes);
bool PwriteAll(int fd, const void* data, size_t size, off_t offset);

// A file written beside its destination that takes the destination's place
// only when Commit succeeds, so that a failure (or a full disk) leaves an
// existing destination as it was.
//
// Where the file system allows it the staging file has no name at all until
// Commit (O_TMPFILE): a kill of the process leaves nothing behind. Elsewhere
// (and between the link beside the destination and the rename over it) it is
// a hidden work file (BesideName) in the destination's folder, removed when
// the object goes without a Commit.
class StagedFile {
  public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Creates the staging file for `destination` with the permissions `mode`
    // (the umask applies, so it can only be stricter).
    bool Open(const std::filesystem::path& destination, mode_t mode);
    int fd() const { return fd_.get(); }
    bool IsOpen() const { return fd_.valid(); }

    // Writes the file to disk and puts it at the destination: replacing a
    // file there, or, with `replace` false, failing with EEXIST when the
    // destination exists. On failure nothing is left of the staging file.
    bool Commit(bool replace = true);
    // Drops the staging file (also what the destructor does).
    void Discard();

  private:
    bool OpenNamed(mode_t mode);
    bool LinkUnnamed(const std::filesystem::path& at);
    bool NameUnnamed();

    std::filesystem::path destination_;
    std::filesystem::path named_;  // the staging file's name, when it has one
    Fd fd_;
    mode_t mode_ = 0600;
};

// ---- Work files beside a target ---------------------------------------------
//
// A file written beside the file whose place it is to take carries in its
// name the mark ".~DPX<process>_<count>_<computer>", so that what a killed
// process left behind can be told from everything else and removed by a
// later run on the same computer once that process has ended. The part taken
// from the target's name is cut (at a character's boundary) so that the whole
// name stays within the system's limit of a file name (NAME_MAX bytes)
// whatever the target's length.

// This computer's tag in those names: 8 hexadecimal digits, a hash of the
// host name's first label in upper case.
std::string ComputerTag();
// `prefix`, as much of `name` as fits, the mark of this process with `count`,
// and `suffix`.
std::string WorkFileName(std::string_view name, uint64_t count, std::string_view prefix = {},
                         std::string_view suffix = {});
// The process that made a work file, when `fileName` is the name of one made
// on this computer by WorkFileName (with or without the suffix ".tmp");
// nothing for any other name.
std::optional<pid_t> WorkFileOwner(std::string_view fileName);
// The name of the file that a staging file stands for (as much of it as the
// staging name kept), when `fileName` is a name BesideName makes on this
// computer; nothing for any other name. A process killed while it wrote a
// file leaves its staging file beside it.
std::optional<std::string> StagedTarget(std::string_view fileName);

// A name in the folder of `destination` for a hidden work file of this
// process, unique enough to be created with O_EXCL:
// ".<name>.~DPX<pid>_<counter><random>_<computer>.tmp".
std::filesystem::path BesideName(const std::filesystem::path& destination);

}  // namespace dpx::posix
