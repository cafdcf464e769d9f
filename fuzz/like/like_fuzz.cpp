// Wildcard matching: the database layer's LIKE and the runtime's Like take
// time in proportion to text and pattern for any input (a hang is a
// finding), and on patterns of "*", "?", "#" and plain characters both agree
// with a plain table-filling reference.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/db.h"
#include "fuzz_support.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace {

// Whether text[..i) matches pattern[..j), filled for every i and j.
bool Reference(const std::u32string& text, const std::u32string& pattern) {
    std::vector<std::vector<char>> m(text.size() + 1, std::vector<char>(pattern.size() + 1, 0));
    m[0][0] = 1;
    for (size_t j = 1; j <= pattern.size(); ++j) m[0][j] = pattern[j - 1] == U'*' && m[0][j - 1];
    for (size_t i = 1; i <= text.size(); ++i)
        for (size_t j = 1; j <= pattern.size(); ++j) {
            const char32_t p = pattern[j - 1], t = text[i - 1];
            if (p == U'*')
                m[i][j] = m[i][j - 1] || m[i - 1][j];
            else if (p == U'?')
                m[i][j] = m[i - 1][j - 1];
            else if (p == U'#')
                m[i][j] = m[i - 1][j - 1] && t >= U'0' && t <= U'9';
            else
                m[i][j] = m[i - 1][j - 1] && p == t;
        }
    return m[text.size()][pattern.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string pattern = input.ConsumeRandomLengthString(512);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const bool jet = db::LikeText(text, pattern);
    bool binary = false;
    bool valid = true;
    try {
        binary = rt::Like(text, pattern, rt::CompareMethod::Binary);
        (void)rt::Like(text, pattern, rt::CompareMethod::Text);
    } catch (const rt::RuntimeError& e) {
        if (e.number() != 93) std::abort();
        valid = false;
    }

    if (pattern.find('[') == std::string::npos) {
        if (!valid) std::abort();
        const std::u32string p = rt::ToU32(pattern), t = rt::ToU32(text);
        if (binary != Reference(t, p)) std::abort();
        // The database layer ignores case: on folded texts it is the same.
        const std::u32string pf = rt::ToU32(rt::FoldKey(pattern)), tf = rt::ToU32(rt::FoldKey(text));
        if (jet != Reference(tf, pf)) std::abort();
    }
    return 0;
}
