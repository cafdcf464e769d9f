#pragma once
// Number, date and text conversions with the semantics of the original
// runtime: Val, the locale-aware conversions behind CDbl/CCur/CLng of a text,
// IsNumeric, IsDate, banker's rounding, and Format.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rt/currency.h"
#include "rt/date.h"

namespace rt {

class Variant;

// The regional settings the runtime converts with. The default is the
// Spanish one of the system's users: decimal ",", thousands ".", dates
// day/month/year with "/", Booleans "Verdadero"/"Falso".
struct Locale {
    char decimalSeparator = ',';
    char thousandsSeparator = '.';
    char dateSeparator = '/';
    std::string trueText = "Verdadero";
    std::string falseText = "Falso";
};
const Locale& CurrentLocale();
void SetLocale(const Locale& locale);

// Val: the leading number of a text. Blanks, tabs and line feeds are skipped
// anywhere; an optional sign; digits with "." as the decimal point; an
// exponent "E"/"D"; "&H" hexadecimal and "&O" octal. Stops at the first
// character that does not fit; no number gives 0.
double Val(std::string_view text);

// A text read as a number the way CDbl reads it: blanks around it, a sign
// before or after it, thousands separators in the whole part, the locale's
// decimal separator, an exponent, "&H"/"&O". nullopt when it is no number.
std::optional<double> ParseDouble(std::string_view text);
// The same, exactly, as Currency (CCur of a text).
std::optional<Currency> ParseCurrency(std::string_view text);
// IsNumeric of a text.
bool IsNumericText(std::string_view text);
bool IsNumeric(const Variant& v);

// Banker's rounding of a double to a whole number (CLng, CInt, Round(x)).
double RoundHalfEven(double x);
// Round(x, decimals), half to even as the original runtime.
double RoundHalfEven(double x, int decimals);
// CLng / CInt of a double: rounded half to even; error 6 out of range.
int32_t DoubleToLong(double d);
int16_t DoubleToInteger(double d);
// Int (toward minus infinity) and Fix (toward zero).
double IntPart(double d);
double FixPart(double d);

// CStr of a double / single: up to 15 (single: 7) significant digits, the
// locale's decimal separator, exponent form "1E+20" / "1E-05" outside
// 1e-5..1e15 as the original runtime writes it.
std::string DoubleToString(double d, bool single = false);
// The same with "." as the decimal point, whatever the locale (for files and
// databases that want the invariant form).
std::string DoubleToInvariantString(double d);

// A text read as a date the way CDate/IsDate read it with the locale's
// day/month/year order: "d/m/y", "d-m-y", "d.m.y", "d/m" (this year),
// "y/m/d" when the first number has four digits, month names in Spanish,
// and an optional time "h:m[:s]". Two-digit years 00..29 are 2000..2029 and
// 30..99 are 1930..1999. Leading and trailing blanks are allowed. A day that
// does not exist ("31/04/2004", "29/02/1900") is no date.
std::optional<Date> ParseDate(std::string_view text);
bool IsDateText(std::string_view text);
bool IsDate(const Variant& v);
// CStr of a date: "dd/mm/yyyy", with " hh:mm:ss" when it has a time; a time
// alone gives "hh:mm:ss".
std::string DateToString(Date d);

// Format(value, pattern) for the patterns the system uses:
//  - numbers: "0", "00", "0000", "#0.00", "#,##0.00", "0.0000", "#", "0%",
//    "#,##0", "Fixed", "Standard", "General Number", "Percent"; ";" sections
//    for negative and zero values; "\x" and "..." literals. The locale's
//    separators are written at the places of "." and ",".
//  - dates: "dd/mm/yyyy", "yyyymmdd", "dd-mm-yyyy", "hh:mm:ss", "hh:nn:ss",
//    "d", "dd", "ddd", "dddd", "m", "mm", "mmm", "mmmm", "yy", "yyyy", "h",
//    "hh", "n", "nn", "s", "ss", "AM/PM", "Short Date", "Long Date",
//    "Short Time", "Long Time", "General Date", and "/" ":" as the locale's
//    separators.
//  - texts: "@" placeholders, "!" left alignment, "<" and ">" case.
// An empty pattern gives the value's plain text. A text that holds a number
// is formatted as that number when the pattern is numeric; likewise a text
// holding a date with a date pattern. An infinite or NaN number, and a date
// outside the years 100 to 9999, raise 6 (overflow) under every pattern.
std::string Format(const Variant& value, std::string_view pattern = {});

}  // namespace rt
