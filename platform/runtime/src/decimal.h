#pragma once
// Internal: numbers as decimal digit strings, for rounding and formatting the
// way the original runtime did (on the decimal form, not the binary one).

#include <string>

#include "rt/currency.h"

namespace rt::detail {

struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros except the single "0"; may be ""
    int intLen = 0;      // digits before the decimal point (may be <= 0 or > size)

    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
    // Digits of the whole part ("0" when none) and of the fraction.
    std::string Whole() const;
    std::string Fraction() const;
};

// A double through its 15 significant digits (7 for a single); error 6 for
// an infinite or NaN one.
Decimal FromDouble(double d, int significant = 15);
Decimal FromCurrency(Currency c);
// Rounded to `decimals` places (may be negative for tens, hundreds...).
Decimal Round(const Decimal& d, int decimals, bool halfEven);
double ToDouble(const Decimal& d);

}  // namespace rt::detail
