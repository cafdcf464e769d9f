// Zip archives: any bytes list and extract without harm, and nothing is ever
// written outside the folder the items are extracted into, whatever the
// items' names and sizes claim.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "compress/zip.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& scratch = dpx::fuzz::Scratch::Dir();
    const fs::path area = scratch / "area";
    const fs::path out = area / "out";
    dpx::fuzz::EmptyFolder(area);
    fs::create_directory(out);
    const fs::path archive = area / "in.zip";
    dpx::fuzz::WriteBytes(archive.string(), data, size);

    std::vector<std::string> names;
    (void)compress::ZipList(archive, names);
    for (const char* password : {"", "secreto"}) {
        const compress::ZipResult r = compress::ZipExtractAll(archive, out, password);
        if (r.ok() && r.code != 0) std::abort();
        // Only the archive and the target folder stand beside each other.
        size_t entries = 0;
        for (const auto& e : fs::directory_iterator(area)) {
            ++entries;
            if (e.path() != archive && e.path() != out) std::abort();
        }
        if (entries != 2) std::abort();
        std::error_code ec;
        fs::remove_all(out, ec);
        fs::create_directory(out);
    }
    return 0;
}
