#include "rt/strings.h"

#include <algorithm>

#include "rt/error.h"
#include "rt/internal/wildcard.h"
#include "rt/text.h"

namespace rt {

namespace wildcard = dpx::wildcard;

namespace {

// Character-level working form: code points, folded when comparing as text.
std::u32string Prepare(std::string_view s, CompareMethod cmp) {
    std::u32string u = ToU32(s);
    if (cmp == CompareMethod::Text)
        for (auto& c : u) c = LowerChar(c);
    return u;
}

int32_t Find(const std::u32string& hay, const std::u32string& needle, size_t from) {
    if (from > hay.size()) return 0;
    const size_t pos = hay.find(needle, from);
    return pos == std::u32string::npos ? 0 : static_cast<int32_t>(pos + 1);
}

}  // namespace

int32_t Len(std::string_view s) {
    return static_cast<int32_t>(CharCount(s));
}

std::string Left(std::string_view s, int32_t n) {
    if (n < 0) Raise(err::InvalidCall);
    return CharSubstr(s, 0, static_cast<size_t>(n));
}

std::string Right(std::string_view s, int32_t n) {
    if (n < 0) Raise(err::InvalidCall);
    const size_t len = CharCount(s);
    if (static_cast<size_t>(n) >= len) return std::string(s);
    return CharSubstr(s, len - static_cast<size_t>(n));
}

std::string Mid(std::string_view s, int32_t start) {
    if (start < 1) Raise(err::InvalidCall);
    return CharSubstr(s, static_cast<size_t>(start - 1));
}

std::string Mid(std::string_view s, int32_t start, int32_t length) {
    if (start < 1 || length < 0) Raise(err::InvalidCall);
    return CharSubstr(s, static_cast<size_t>(start - 1), static_cast<size_t>(length));
}

void MidAssign(std::string& target, int32_t start, std::string_view replacement, int32_t length) {
    if (start < 1) Raise(err::InvalidCall);
    std::u32string t = ToU32(target);
    const std::u32string r = ToU32(replacement);
    if (static_cast<size_t>(start) > t.size()) Raise(err::InvalidCall);
    size_t n = r.size();
    if (length >= 0) n = std::min(n, static_cast<size_t>(length));
    n = std::min(n, t.size() - static_cast<size_t>(start - 1));
    std::copy_n(r.begin(), n, t.begin() + (start - 1));
    target = FromU32(t);
}

int32_t InStr(std::string_view s, std::string_view find, CompareMethod cmp) {
    return InStr(1, s, find, cmp);
}

int32_t InStr(int32_t start, std::string_view s, std::string_view find, CompareMethod cmp) {
    if (start < 1) Raise(err::InvalidCall);
    const std::u32string hay = Prepare(s, cmp);
    if (hay.empty()) return 0;
    if (find.empty()) return static_cast<size_t>(start) <= hay.size() ? start : 0;
    if (static_cast<size_t>(start) > hay.size()) return 0;
    return Find(hay, Prepare(find, cmp), static_cast<size_t>(start - 1));
}

int32_t InStrRev(std::string_view s, std::string_view find, int32_t start, CompareMethod cmp) {
    if (start == 0 || start < -1) Raise(err::InvalidCall);
    const std::u32string hay = Prepare(s, cmp);
    const std::u32string needle = Prepare(find, cmp);
    const size_t len = hay.size();
    const size_t limit = start == -1 ? len : static_cast<size_t>(start);
    if (limit > len) return 0;
    if (needle.empty()) return static_cast<int32_t>(limit);
    if (needle.size() > limit) return 0;
    const size_t pos = hay.rfind(needle, limit - needle.size());
    return pos == std::u32string::npos ? 0 : static_cast<int32_t>(pos + 1);
}

std::string LTrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    size_t n = s.size();
    while (n > i && s[n - 1] == ' ') --n;
    return std::string(s.substr(i, n - i));
}

std::string UCase(std::string_view s) {
    return UpperText(s);
}
std::string LCase(std::string_view s) {
    return LowerText(s);
}

std::string Space(int32_t n) {
    if (n < 0) Raise(err::InvalidCall);
    return std::string(static_cast<size_t>(n), ' ');
}

std::string String(int32_t n, std::string_view c) {
    if (n < 0 || c.empty()) Raise(err::InvalidCall);
    size_t pos = 0;
    return String(n, Utf8Next(c, pos));
}

std::string String(int32_t n, char32_t c) {
    if (n < 0) Raise(err::InvalidCall);
    const std::string one = Utf8FromCodePoint(c);
    std::string out;
    out.reserve(one.size() * static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) out += one;
    return out;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with, int32_t start,
                    int32_t count, CompareMethod cmp) {
    if (start < 1 || count < -1) Raise(err::InvalidCall);
    const std::u32string orig = ToU32(s);
    if (static_cast<size_t>(start) > orig.size()) return std::string();
    const std::u32string hay = Prepare(s, cmp);
    const std::u32string needle = Prepare(find, cmp);
    const std::u32string rep = ToU32(with);
    std::u32string out;
    size_t pos = static_cast<size_t>(start - 1);
    if (needle.empty() || count == 0) return FromU32(orig.substr(pos));
    int32_t done = 0;
    while (pos < orig.size()) {
        const size_t hit = hay.find(needle, pos);
        if (hit == std::u32string::npos || (count != -1 && done >= count)) break;
        out.append(orig, pos, hit - pos);
        out += rep;
        pos = hit + needle.size();
        ++done;
    }
    if (pos < orig.size()) out.append(orig, pos, std::u32string::npos);
    return FromU32(out);
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter, int32_t limit) {
    std::vector<std::string> out;
    if (limit < -1) Raise(err::InvalidCall);
    if (s.empty() || limit == 0) return out;
    if (delimiter.empty()) {
        out.emplace_back(s);
        return out;
    }
    size_t pos = 0;
    while (true) {
        if (limit != -1 && static_cast<int32_t>(out.size()) == limit - 1) {
            out.emplace_back(s.substr(pos));
            break;
        }
        const size_t hit = s.find(delimiter, pos);
        if (hit == std::string_view::npos) {
            out.emplace_back(s.substr(pos));
            break;
        }
        out.emplace_back(s.substr(pos, hit - pos));
        pos = hit + delimiter.size();
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += delimiter;
        out += parts[i];
    }
    return out;
}

int StrComp(std::string_view a, std::string_view b, CompareMethod cmp) {
    if (cmp == CompareMethod::Text) return CompareNoCase(a, b);
    const std::u32string ua = ToU32(a), ub = ToU32(b);
    const int c = ua.compare(ub);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int Asc(std::string_view s) {
    if (s.empty()) Raise(err::InvalidCall);
    size_t pos = 0;
    const int code = AnsiCode(Utf8Next(s, pos));
    return code < 0 ? '?' : code;
}

std::string Chr(int code) {
    if (code < 0 || code > 255) Raise(err::InvalidCall);
    return Utf8FromCodePoint(AnsiChar(code));
}

int32_t AscW(std::string_view s) {
    if (s.empty()) Raise(err::InvalidCall);
    size_t pos = 0;
    return static_cast<int32_t>(Utf8Next(s, pos));
}

std::string ChrW(int32_t code) {
    if (code < 0 || code > 0x10FFFF) Raise(err::InvalidCall);
    return Utf8FromCodePoint(static_cast<char32_t>(code));
}

std::string StrReverse(std::string_view s) {
    std::u32string u = ToU32(s);
    std::reverse(u.begin(), u.end());
    return FromU32(u);
}

std::string LSet(std::string_view s, int32_t width) {
    if (width < 0) Raise(err::InvalidCall);
    const int32_t len = Len(s);
    if (len >= width) return Left(s, width);
    return std::string(s) + Space(width - len);
}

std::string RSet(std::string_view s, int32_t width) {
    if (width < 0) Raise(err::InvalidCall);
    const int32_t len = Len(s);
    if (len >= width) return Left(s, width);
    return Space(width - len) + std::string(s);
}

std::string Hex(int64_t v) {
    static const char* digits = "0123456789ABCDEF";
    auto u = static_cast<uint64_t>(v);
    if (v < 0 && v >= INT32_MIN) u = static_cast<uint32_t>(v);
    if (u == 0) return "0";
    std::string out;
    while (u) {
        out.insert(out.begin(), digits[u & 15]);
        u >>= 4;
    }
    return out;
}

std::string Oct(int64_t v) {
    auto u = static_cast<uint64_t>(v);
    if (v < 0 && v >= INT32_MIN) u = static_cast<uint32_t>(v);
    if (u == 0) return "0";
    std::string out;
    while (u) {
        out.insert(out.begin(), static_cast<char>('0' + (u & 7)));
        u >>= 3;
    }
    return out;
}

namespace {

// The Like operator's pattern: "?" any character, "*" any run, "#" a digit,
// "[...]" a class of characters and ranges ("[!...]" outside it). A "[" that
// is never closed makes the pattern invalid (93).
wildcard::Pattern LikePattern(const std::u32string& pattern) {
    return wildcard::Compile(pattern, [](std::u32string_view p, size_t i, wildcard::Pattern& out) {
        const size_t close = p.find(U']', i + 1);
        if (close == std::u32string_view::npos) Raise(93, "Cadena de modelo no válida");
        wildcard::Element e;
        e.kind = wildcard::Element::Class;
        size_t k = i + 1;
        if (k < close && p[k] == U'!') {
            e.negate = true;
            ++k;
        }
        while (k < close) {
            if (k + 2 < close && p[k + 1] == U'-') {
                e.ranges.emplace_back(p[k], p[k + 2]);
                k += 3;
            } else {
                e.ranges.emplace_back(p[k], p[k]);
                ++k;
            }
        }
        out.push_back(std::move(e));
        return close;
    });
}

}  // namespace

bool Like(std::string_view s, std::string_view pattern, CompareMethod cmp) {
    return wildcard::Matches(LikePattern(Prepare(pattern, cmp)), Prepare(s, cmp));
}

}  // namespace rt
