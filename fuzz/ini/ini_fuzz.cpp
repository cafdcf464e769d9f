// INI profiles: any file reads without harm, and writing one key changes that
// key and nothing else that a reader sees.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "fuzz_support.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "win/ini.h"

namespace {

using Entries = std::map<std::pair<std::string, std::string>, std::string>;

// Every value a reader finds: the first section of a name counts, and in it
// the first key of a name.
Entries Everything(const std::string& file) {
    Entries all;
    for (const std::string& section : win::ProfileSectionNames(file))
        for (const std::string& key : win::ProfileKeys(file, section))
            all.emplace(std::make_pair(rt::FoldKey(rt::Trim(section)), rt::FoldKey(rt::Trim(key))),
                        win::ProfileString(file, section, key, "<missing>"));
    return all;
}

// A name or value of the fuzz input made safe to write and to read back
// unchanged: letters and digits only.
std::string Clean(const std::string& s, const char* fallback) {
    std::string out;
    for (const char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out += c;
    return out.empty() ? fallback : out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    FuzzedDataProvider input(data, size);
    const std::string section = Clean(input.ConsumeRandomLengthString(16), "Sec");
    const std::string key = Clean(input.ConsumeRandomLengthString(16), "Clave");
    const std::string value = Clean(input.ConsumeRandomLengthString(16), "Valor");
    const uint32_t small = input.ConsumeIntegralInRange<uint32_t>(0, 40);
    const std::string bytes = input.ConsumeRemainingBytesAsString();

    const std::string file = dpx::fuzz::Scratch::File("FUZZ.INI");
    dpx::fuzz::WriteBytes(file, bytes);

    // Reading with every kind of call and small result areas.
    std::string returned;
    win::GetPrivateProfileString(std::nullopt, std::nullopt, "d", returned, small, file);
    win::GetPrivateProfileString(section, std::nullopt, "d", returned, small, file);
    win::GetPrivateProfileString(section, key, "d", returned, small, file);
    win::GetPrivateProfileSection(section, returned, small, file);
    win::GetPrivateProfileSectionNames(returned, small, file);
    win::GetPrivateProfileInt(section, key, 7, file);
    for (const std::string& s : win::ProfileSectionNames(file)) {
        win::GetPrivateProfileSection(s, returned, win::kNoLimit, file);
        win::ProfileEntries(file, s);
    }

    // One write: the key reads back, everything else reads as before.
    Entries before = Everything(file);
    if (!win::WriteProfileString(file, section, key, value)) std::abort();
    if (win::ProfileString(file, section, key, "<missing>") != value) std::abort();
    Entries after = Everything(file);
    const auto written = std::make_pair(rt::FoldKey(section), rt::FoldKey(key));
    before.erase(written);
    after.erase(written);
    if (before != after) std::abort();

    // Deleting it leaves it missing.
    if (!win::DeleteProfileKey(file, section, key)) std::abort();
    if (win::ProfileString(file, section, key, "<missing>") != "<missing>") std::abort();
    return 0;
}
