#include "decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rt/error.h"

namespace rt::detail {

namespace {
// Dropping a leading zero moves the point, dropping a trailing one does not: "00123400" with
// intLen 5 becomes "1234" with intLen 3, still 123.4.
void Normalize(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.intLen -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.intLen = 0;
        d.negative = false;
    }
}
}  // namespace

std::string Decimal::Whole() const {
    if (intLen <= 0) return "0";
    std::string w = digits.substr(0, static_cast<size_t>(intLen));
    // Trailing zeros were stripped, so they are put back here: "12" with intLen 4 gives "1200".
    if (w.size() < static_cast<size_t>(intLen)) w.append(static_cast<size_t>(intLen) - w.size(), '0');
    return w.empty() ? "0" : w;
}

std::string Decimal::Fraction() const {
    if (intLen >= static_cast<int>(digits.size())) return "";
    if (intLen >= 0) return digits.substr(static_cast<size_t>(intLen));
    // A negative intLen counts zeros between the point and the first digit: "5" with intLen -2
    // gives "005".
    return std::string(static_cast<size_t>(-intLen), '0') + digits;
}

Decimal FromDouble(double v, int significant) {
    // An infinite or NaN double has no digits: the runtime's overflow.
    if (!std::isfinite(v)) Raise(err::Overflow);
    Decimal d;
    if (v == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, v);
    std::string s(buf);
    const size_t e = s.find('e');
    const int exp = std::atoi(s.c_str() + e + 1);
    std::string mant = s.substr(0, e);
    if (mant[0] == '-') {
        d.negative = true;
        mant.erase(0, 1);
    }
    for (char c : mant)
        if (c != '.') d.digits.push_back(c);
    // The printed mantissa has one digit before its point, hence the plus one: 123.45 prints with
    // exponent 2 and gets intLen 3.
    d.intLen = exp + 1;
    Normalize(d);
    return d;
}

Decimal FromCurrency(Currency c) {
    Decimal d;
    std::string s = c.ToString('.');
    if (s[0] == '-') {
        d.negative = true;
        s.erase(0, 1);
    }
    const size_t p = s.find('.');
    if (p == std::string::npos) {
        d.digits = s;
        d.intLen = static_cast<int>(s.size());
    } else {
        d.digits = s.substr(0, p) + s.substr(p + 1);
        d.intLen = static_cast<int>(p);
    }
    Normalize(d);
    return d;
}

Decimal Round(const Decimal& in, int decimals, bool halfEven) {
    Decimal d = in;
    const int keep = d.intLen + decimals;  // digits kept
    if (keep >= static_cast<int>(d.digits.size())) return d;
    // The cut falls left of the first digit's neighbour, so nothing can round up: 0.004 to one
    // place has keep -1.
    if (keep < 0) return Decimal{};
    const char next = d.digits[static_cast<size_t>(keep)];
    const bool restNonZero =
        d.digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
    bool up;
    if (next > '5') {
        up = true;
    } else if (next < '5') {
        up = false;
    } else if (restNonZero || !halfEven) {
        up = true;
    } else {
        // An exact half goes to the even neighbour: 2.5 stays 2 and 3.5 becomes 4. With nothing
        // kept, the digit before counts as 0, so 0.5 gives 0.
        const char last = keep > 0 ? d.digits[static_cast<size_t>(keep) - 1] : '0';
        up = ((last - '0') % 2) != 0;
    }
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // The carry ran off the front: 9.96 to one place keeps "99", turns it into "00", then
        // "100" with intLen 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.intLen;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    const bool neg = d.negative;
    Normalize(d);
    if (!d.digits.empty()) d.negative = neg;
    return d;
}

double ToDouble(const Decimal& d) {
    if (d.digits.empty()) return 0;
    std::string t = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.intLen);
    return std::strtod(t.c_str(), nullptr);
}

}  // namespace rt::detail
