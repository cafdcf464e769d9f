// Code pages: any bytes decode to valid UTF-8 with one character per byte and
// encode back to the same bytes; any text, valid UTF-8 or not, converts
// between the OEM and ANSI forms keeping its length.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "rt/text.h"
#include "win/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const rt::CodePage cp : {rt::CodePage::Windows1252, rt::CodePage::Cp850}) {
        const std::string text = rt::DecodeBytes(bytes, cp);
        if (!rt::IsValidUtf8(text) || rt::CharCount(text) != size) std::abort();
        if (!rt::Encodable(text, cp) || rt::EncodeText(text, cp) != bytes) std::abort();
    }
    (void)rt::DecodeBytes(bytes, rt::CodePage::Utf8);

    // The same bytes as text in memory (perhaps not UTF-8 at all).
    const size_t chars = rt::CharCount(bytes);
    for (const rt::CodePage cp : {rt::CodePage::Windows1252, rt::CodePage::Cp850}) {
        const std::string encoded = rt::EncodeText(bytes, cp);
        if (encoded.size() != chars) std::abort();
    }
    if (rt::CharCount(win::OemToChar(bytes)) != chars || rt::CharCount(win::CharToOem(bytes)) != chars)
        std::abort();
    if (win::OemToCharBytes(bytes).size() != size || win::CharToOemBytes(bytes).size() != size) std::abort();
    (void)rt::UpperText(bytes);
    (void)rt::FoldKey(bytes);
    return 0;
}
