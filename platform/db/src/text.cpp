// The text collation, Jet's LIKE, and the text form of values.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "internal.h"
#include "rt/internal/wildcard.h"
#include "rt/text.h"

namespace db {

namespace wildcard = dpx::wildcard;

namespace {

// The letter an accented lower-case letter sorts with; "ñ" has a place of
// its own after "n" (the weight below).
char32_t BaseLetter(char32_t c) {
    if (c >= 0xE0 && c <= 0xE5) return U'a';
    if (c == 0xE7) return U'c';
    if (c >= 0xE8 && c <= 0xEB) return U'e';
    if (c >= 0xEC && c <= 0xEF) return U'i';
    if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) return U'o';
    if (c >= 0xF9 && c <= 0xFC) return U'u';
    if (c == 0xFD || c == 0xFF) return U'y';
    if (c == 0x161) return U's';
    if (c == 0x17E) return U'z';
    return c;
}

// Primary weight of a folded character: its base letter, "ñ" just after "n".
uint32_t Primary(char32_t folded) {
    if (folded == 0xF1) return (static_cast<uint32_t>(U'n') << 1) | 1u;
    return static_cast<uint32_t>(BaseLetter(folded)) << 1;
}

// Jet's LIKE pattern: "*" any run, "?" any character, "#" a digit, "[...]"
// a class ("[!...]" outside it; a "]" right after the opening bracket is a
// member; "a-z" a range). A "[" that is never closed stands for itself.
wildcard::Pattern LikePattern(const std::u32string& pattern) {
    return wildcard::Compile(pattern, [](std::u32string_view p, size_t i, wildcard::Pattern& out) {
        wildcard::Element e;
        e.kind = wildcard::Element::Class;
        size_t j = i + 1;
        if (j < p.size() && p[j] == U'!') {
            e.negate = true;
            ++j;
        }
        bool first = true;
        while (j < p.size() && (p[j] != U']' || first)) {
            if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                e.ranges.emplace_back(p[j], p[j + 2]);
                j += 3;
            } else {
                e.ranges.emplace_back(p[j], p[j]);
                ++j;
            }
            first = false;
        }
        if (j >= p.size()) {
            out.push_back(wildcard::Simple(U'['));
            return i;
        }
        out.push_back(std::move(e));
        return j;
    });
}

std::u32string Folded(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) out.push_back(rt::LowerChar(rt::Utf8Next(s, pos)));
    return out;
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
    // Characters spelt with the same bytes sort alike: the bytes both texts
    // begin with are passed over at once, back to the start of a character
    // they cut.
    const size_t common = std::min(a.size(), b.size());
    size_t same = 0;
    while (same + 8 <= common && std::memcmp(a.data() + same, b.data() + same, 8) == 0) same += 8;
    while (same < common && a[same] == b[same]) ++same;
    const auto continuation = [](std::string_view s, size_t at) {
        return at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80;
    };
    while (same > 0 && (continuation(a, same) || continuation(b, same))) --same;
    // Primary level: base letters.
    size_t pa = same, pb = same;
    int secondary = 0;
    while (pa < a.size() && pb < b.size()) {
        char32_t ca, cb;
        unsigned char ua = static_cast<unsigned char>(a[pa]);
        unsigned char ub = static_cast<unsigned char>(b[pb]);
        if (ua < 0x80 && ub < 0x80) {
            ca = (ua >= 'A' && ua <= 'Z') ? ua + 32 : ua;
            cb = (ub >= 'A' && ub <= 'Z') ? ub + 32 : ub;
            ++pa;
            ++pb;
            // Two plain letters or signs that differ differ at the primary
            // level, whatever came before.
            if (ca != cb) return ca < cb ? -1 : 1;
            continue;
        } else {
            ca = rt::LowerChar(rt::Utf8Next(a, pa));
            cb = rt::LowerChar(rt::Utf8Next(b, pb));
        }
        if (ca == cb) continue;
        uint32_t wa = Primary(ca), wb = Primary(cb);
        if (wa != wb) return wa < wb ? -1 : 1;
        if (secondary == 0) secondary = ca < cb ? -1 : 1;
    }
    bool aLeft = pa < a.size(), bLeft = pb < b.size();
    if (aLeft != bLeft) return aLeft ? 1 : -1;
    return secondary;
}

bool LikeText(std::string_view text, std::string_view pattern) {
    return wildcard::Matches(LikePattern(Folded(pattern)), Folded(text));
}

bool IsNumberLiteral(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) return false;
    if (i < text.size() && text[i] == '.') {
        const size_t decimals = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == decimals) return false;
    }
    return i == text.size();
}

std::string RealText(double value, int significantDigits) {
    if (value == 0 || std::isnan(value)) return "0";
    if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
    if (significantDigits < 1) significantDigits = 1;
    if (significantDigits > 17) significantDigits = 17;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, value);
    std::string s(buf);
    bool negative = false;
    size_t i = 0;
    if (s[i] == '-') {
        negative = true;
        ++i;
    }
    size_t e = s.find('e');
    std::string digits;
    for (size_t k = i; k < e; ++k)
        if (s[k] != '.') digits.push_back(s[k]);
    int exponent = std::atoi(s.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (exponent >= 0) {
        size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out = digits + std::string(whole - digits.size(), '0');
        } else {
            out = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return negative ? "-" + out : out;
}

namespace detail {

std::string DateText(rt::Date d) {
    rt::CivilDateTime c = d.Civil();
    char buf[32];
    if (c.hour == 0 && c.minute == 0 && c.second == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", c.year, c.month, c.day);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                      c.minute, c.second);
    return buf;
}

}  // namespace detail

std::string TextForm(const rt::Variant& value) {
    switch (value.Type()) {
        case rt::VarType::Empty:
        case rt::VarType::Null:
            return {};
        case rt::VarType::String:
            return value.Str();
        case rt::VarType::Integer:
        case rt::VarType::Long:
        case rt::VarType::Byte:
            return std::to_string(value.ToLng());
        case rt::VarType::Double:
            return RealText(value.Dbl(), 15);
        case rt::VarType::Single:
            return RealText(value.ToDbl(), 7);
        case rt::VarType::Currency:
            return value.Cur().ToString('.');
        case rt::VarType::Date:
            return detail::DateText(value.Dt());
        case rt::VarType::Boolean:
            return value.Bool() ? "S" : "N";
        default:
            rt::Raise(rt::err::TypeMismatch);
    }
}

}  // namespace db
