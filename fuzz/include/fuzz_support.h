#pragma once
// Helpers of the fuzz targets.
//
// A target is a function LLVMFuzzerTestOneInput(data, size) that hands the
// bytes to the parser under test. The runtime's own errors (rt::RuntimeError)
// are answers, not faults: a target catches them. Anything else that leaves
// the parser (another exception, a crash, a leak, undefined behaviour, a hang)
// is a finding.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "rt/msgbox.h"

namespace dpx::fuzz {

// Boxes shown while fuzzing: nothing printed, the safe answer given.
class QuietPresenter : public rt::MessagePresenter {
  public:
    int Show(const rt::MessageBoxRequest& request) override { return request.SafeAnswer(); }
};

inline void QuietBoxes() {
    static const bool installed = [] {
        rt::SetMessagePresenter(std::make_shared<QuietPresenter>());
        return true;
    }();
    (void)installed;
}

// A scratch folder of this process (under TMPDIR), removed when it ends.
class Scratch {
  public:
    static const std::filesystem::path& Dir() {
        static Scratch scratch;
        return scratch.dir_;
    }
    // A path inside the scratch folder.
    static std::string File(std::string_view name) { return (Dir() / std::string(name)).string(); }

  private:
    Scratch() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string templ = (base / "dpxfuzz_XXXXXX").string();
        if (!::mkdtemp(templ.data())) std::abort();
        dir_ = templ;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

// Empties a folder of the scratch area, keeping the folder.
inline void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
}

// Writes the bytes as the whole file; aborts when the scratch area is not
// writable, since no finding would mean anything then.
inline void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    WriteBytes(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The whole content of a file the target made (aborts when it cannot be read).
inline std::string ReadBytes(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::abort();
    std::string bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

}  // namespace dpx::fuzz
