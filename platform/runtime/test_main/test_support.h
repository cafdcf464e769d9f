#pragma once
// Helpers shared by the test programs.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rt/msgbox.h"

namespace dpx::test {

// The runtime error number a call raises, 0 when it raises none.
int ErrorOf(const std::function<void()>& f);

// The recording presenter the test main installed.
std::shared_ptr<rt::RecordingPresenter> Boxes();

// The boxes shown so far as "[title] prompt" lines, one a line.
std::string BoxesText();

// A fresh, empty folder for one test, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // path / name as text.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object, then puts the
// old value back. A null value unsets the variable.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// Runs `f` as a user whom file permissions bind: in a child process as an
// unprivileged user (whom the files under `tree` are handed first) when this
// process is the super-user, else here. Answers what `f` answered, or
// "(failed)" when the child did not end normally.
std::string AsUnprivilegedUser(const std::filesystem::path& tree, const std::function<std::string()>& f);

// Bytes of a file, and a file written with exact bytes.
std::string ReadBytes(const std::filesystem::path& p);
void WriteBytes(const std::filesystem::path& p, const std::string& bytes);

#ifdef DPX_TEST_DATA
// A fixture of the test's folder (tests/data beside the test's sources).
inline std::string DataPath(const std::string& name) {
    return std::string(DPX_TEST_DATA) + "/" + name;
}
#endif

}  // namespace dpx::test
