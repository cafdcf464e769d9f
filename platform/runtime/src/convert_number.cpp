// Number conversions: Val, the locale-aware reading of numbers in texts,
// rounding and the runtime's text form of doubles.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "decimal.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/variant.h"

namespace rt {

namespace {
std::mutex localeMutex;
Locale& LocaleRef() {
    static Locale locale;
    return locale;
}
}  // namespace

const Locale& CurrentLocale() {
    return LocaleRef();
}

void SetLocale(const Locale& locale) {
    std::lock_guard<std::mutex> lock(localeMutex);
    LocaleRef() = locale;
}

// ---- "&H" and "&O" numbers -----------------------------------------------------

namespace {

// "H"/"h" (hexadecimal) or "O"/"o" (octal) after the "&".
bool IsRadixMark(char c) {
    return c == 'H' || c == 'h' || c == 'O' || c == 'o';
}

// The digits at the start of `digits` in the base of `mark`: how many there
// are before the first character that is no such digit, and their value;
// `overflow` when the value passes 32 bits (then the count is meaningless).
struct RadixDigits {
    size_t count = 0;
    uint32_t value = 0;
    bool overflow = false;
};

RadixDigits ReadRadix(std::string_view digits, char mark) {
    const bool hex = mark == 'H' || mark == 'h';
    RadixDigits r;
    uint64_t v = 0;
    for (const char c : digits) {
        int d = -1;
        if (c >= '0' && c <= (hex ? '9' : '7'))
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) break;
        v = v * (hex ? 16 : 8) + static_cast<uint64_t>(d);
        if (v > 0xFFFFFFFFull) {
            r.overflow = true;
            return r;
        }
        ++r.count;
    }
    r.value = static_cast<uint32_t>(v);
    return r;
}

// A value that fits 16 bits is read as a 16-bit integer, otherwise as a
// 32-bit one, so "&HFFFF" is -1 as the original runtime answers.
double RadixValue(uint32_t v) {
    if (v <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(v)));
    return static_cast<double>(static_cast<int32_t>(v));
}

}  // namespace

// ---- Val ------------------------------------------------------------------

double Val(std::string_view text) {
    // Val ignores blanks, tabs and line feeds wherever they are.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s.push_back(c);
    size_t i = 0;
    if (s.size() >= 2 && s[0] == '&' && IsRadixMark(s[1])) {
        const RadixDigits r = ReadRadix(std::string_view(s).substr(2), s[1]);
        if (r.overflow) Raise(err::Overflow);
        return r.count == 0 ? 0 : RadixValue(r.value);
    }
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num.push_back(s[i++]);
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            num.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            num.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex.push_back(s[j++]);
        size_t k = j;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9') ex.push_back(s[k++]);
        if (k > j) num += ex;
    }
    errno = 0;
    const double d = std::strtod(num.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(d)) Raise(err::Overflow);
    return d;
}

// ---- Locale-aware reading -----------------------------------------------

namespace {

// A number text split into its parts, as the runtime's parser reads it.
struct ScannedNumber {
    bool negative = false;
    std::string whole;     // digits
    std::string fraction;  // digits
    long exponent = 0;
    bool isHex = false;
    double hexValue = 0;
};

std::optional<ScannedNumber> Scan(std::string_view text) {
    const Locale& loc = CurrentLocale();
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return std::nullopt;
    ScannedNumber n;
    if (s.size() >= 2 && s[0] == '&') {
        if (!IsRadixMark(s[1]) || s.size() == 2) return std::nullopt;
        const RadixDigits r = ReadRadix(s.substr(2), s[1]);
        if (r.overflow || r.count != s.size() - 2) return std::nullopt;
        n.isHex = true;
        n.hexValue = RadixValue(r.value);
        return n;
    }
    size_t i = 0;
    bool paren = false;
    bool sign = false;
    if (s[i] == '(') {
        paren = true;
        ++i;
    }
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        n.negative = s[i] == '-';
        sign = true;
        ++i;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    bool inFraction = false;
    bool any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            (inFraction ? n.fraction : n.whole).push_back(c);
            any = true;
        } else if (c == loc.decimalSeparator && !inFraction) {
            inFraction = true;
        } else if (c == loc.thousandsSeparator && !inFraction && any) {
            // grouping inside the whole part
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        bool expNeg = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNeg = s[j++] == '-';
        const size_t start = j;
        long ex = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            if (ex < 100000) ex = ex * 10 + (s[j] - '0');
            ++j;
        }
        if (j == start) return std::nullopt;
        n.exponent = expNeg ? -ex : ex;
        i = j;
    }
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && !sign && (s[i] == '+' || s[i] == '-')) {
        n.negative = s[i] == '-';
        sign = true;
        ++i;
    }
    if (paren) {
        if (i >= s.size() || s[i] != ')' || sign) return std::nullopt;
        n.negative = true;
        ++i;
    }
    if (i != s.size()) return std::nullopt;
    return n;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
    auto n = Scan(text);
    if (!n) return std::nullopt;
    if (n->isHex) return n->hexValue;
    std::string t = n->negative ? "-" : "";
    t += n->whole.empty() ? "0" : n->whole;
    if (!n->fraction.empty()) t += "." + n->fraction;
    if (n->exponent) t += "e" + std::to_string(n->exponent);
    errno = 0;
    const double d = std::strtod(t.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(d)) Raise(err::Overflow);
    return d;
}

std::optional<Currency> ParseCurrency(std::string_view text) {
    auto n = Scan(text);
    if (!n) return std::nullopt;
    if (n->isHex) return Currency::FromDouble(n->hexValue);
    std::string digits = n->whole + n->fraction;
    long point = static_cast<long>(n->whole.size()) + n->exponent;  // digits before the point
    std::string whole, frac;
    if (point <= 0) {
        whole = "0";
        frac = std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (point >= static_cast<long>(digits.size())) {
        if (point > 40) Raise(err::Overflow);
        whole = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<size_t>(point));
        frac = digits.substr(static_cast<size_t>(point));
    }
    std::string t = (n->negative ? "-" : "") + whole + (frac.empty() ? "" : "." + frac);
    auto c = Currency::Parse(t, '.');
    if (!c) Raise(err::Overflow);
    return c;
}

bool IsNumericText(std::string_view text) {
    try {
        return ParseDouble(text).has_value();
    } catch (const RuntimeError&) {
        return true;  // a number too large is still a number
    }
}

bool IsNumeric(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
        case VarType::Boolean:
        case VarType::Byte:
            return true;
        case VarType::String:
            return IsNumericText(v.Str());
        default:
            return false;
    }
}

// ---- Rounding -------------------------------------------------------------

double RoundHalfEven(double x) {
    return std::nearbyint(x);
}

double RoundHalfEven(double x, int decimals) {
    if (decimals < 0) Raise(err::InvalidCall);
    if (decimals == 0) return std::nearbyint(x);
    // Rounded on the decimal form of the number, so that 2.675 rounds as the
    // decimal it was written as.
    return detail::ToDouble(detail::Round(detail::FromDouble(x), decimals, true));
}

int32_t DoubleToLong(double d) {
    if (!std::isfinite(d)) Raise(err::Overflow);
    const double r = std::nearbyint(d);
    if (r < -2147483648.0 || r > 2147483647.0) Raise(err::Overflow);
    return static_cast<int32_t>(r);
}

int16_t DoubleToInteger(double d) {
    if (!std::isfinite(d)) Raise(err::Overflow);
    const double r = std::nearbyint(d);
    if (r < -32768.0 || r > 32767.0) Raise(err::Overflow);
    return static_cast<int16_t>(r);
}

double IntPart(double d) {
    return std::floor(d);
}
double FixPart(double d) {
    return std::trunc(d);
}

// ---- Text form of doubles -------------------------------------------------

namespace {

std::string FormatDouble(double d, bool single, char decimal) {
    if (d == 0) return "0";
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-Infinito" : "Infinito";
    const int digits = single ? 7 : 15;
    // The significant digits (without trailing zeros) and the exponent of
    // the first one.
    const detail::Decimal dec = detail::FromDouble(d, digits);
    const std::string& ds = dec.digits;
    const int exp = dec.intLen - 1;
    std::string out = dec.negative ? "-" : "";
    if (exp >= digits || exp < -5) {
        out += ds[0];
        if (ds.size() > 1) {
            out += decimal;
            out += ds.substr(1);
        }
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        out += eb;
        return out;
    }
    if (exp < 0) {
        out += "0";
        out += decimal;
        out += std::string(static_cast<size_t>(-exp - 1), '0');
        out += ds;
        return out;
    }
    const auto wholeLen = static_cast<size_t>(exp + 1);
    if (ds.size() <= wholeLen) {
        out += ds + std::string(wholeLen - ds.size(), '0');
    } else {
        out += ds.substr(0, wholeLen);
        out += decimal;
        out += ds.substr(wholeLen);
    }
    return out;
}

}  // namespace

std::string DoubleToString(double d, bool single) {
    return FormatDouble(d, single, CurrentLocale().decimalSeparator);
}

std::string DoubleToInvariantString(double d) {
    return FormatDouble(d, false, '.');
}

}  // namespace rt
