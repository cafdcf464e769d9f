// Format(value, pattern) with the original runtime's patterns for numbers,
// dates and texts. Numbers are rounded half away from zero on their decimal
// form, as the original did.
#include <cmath>
#include <cstdio>
#include <vector>

#include "decimal.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/variant.h"

namespace rt {

namespace {

// Indexed by month minus one, so the order must stay January to December here and in the short
// names.
const char* const kMonths[12] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                 "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
const char* const kMonthsShort[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                      "jul", "ago", "sep", "oct", "nov", "dic"};
// Indexed by Weekday() - 1, so both day tables must begin with Sunday, the day numbered 1.
const char* const kDays[7] = {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};
const char* const kDaysShort[7] = {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"};

// ---- Patterns ---------------------------------------------------------------

// A pattern as pieces, in order: runs of pattern characters, and literal
// texts (a quoted "..." text, or the one character after "\"). Number, date
// and section reading all go through this one tokenizer, so a quote or an
// escape means the same everywhere.
struct Piece {
    // Set for text that goes out as it stands; the searches for placeholders, separators and date
    // letters skip such pieces.
    bool literal = false;
    // A literal is kept without its quotes or backslash. It may be empty, since "" in a pattern
    // still makes a piece and so ends the run before it.
    std::string text;
};
using Pieces = std::vector<Piece>;

// Example: the pattern 0 "kg" gives the run `0 ` and then the literal `kg`. A backslash that ends
// the pattern has nothing to escape and is kept as a pattern character.
Pieces Tokenize(std::string_view pattern) {
    Pieces out;
    auto literal = [&](std::string_view text) { out.push_back({true, std::string(text)}); };
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            // An unclosed quote runs to the end.
            size_t close = pattern.find('"', i + 1);
            if (close == std::string_view::npos) close = pattern.size();
            literal(pattern.substr(i + 1, close - i - 1));
            // Left on the closing quote, because the loop's own ++i steps past it.
            i = close;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            // The escaped character, all of its UTF-8 bytes.
            size_t next = i + 1;
            Utf8Next(pattern, next);
            literal(pattern.substr(i + 1, next - i - 1));
            // Utf8Next moved `next` past the whole character; one less makes up for the loop's
            // ++i.
            i = next - 1;
        } else {
            // Neighbouring pattern characters must share one piece, because later code looks ahead
            // inside a run for things like "E+", ",," or "yyyy". Only a literal breaks a run.
            if (out.empty() || out.back().literal) out.push_back({false, {}});
            out.back().text += c;
        }
    }
    return out;
}

// The sections of a pattern, split at each ";" outside literals.
std::vector<Pieces> Sections(const Pieces& pattern) {
    // Starts with one section, so the result is never empty and sections[0] can be used without a
    // test.
    std::vector<Pieces> out(1);
    for (const Piece& piece : pattern) {
        if (piece.literal) {
            out.back().push_back(piece);
            continue;
        }
        size_t start = 0;
        for (;;) {
            const size_t cut = piece.text.find(';', start);
            // Example: "0;-0" gives part "0" up to the cut at 1, opens a new section, then takes
            // "-0" to the end.
            const std::string part = piece.text.substr(start, cut == std::string::npos ? cut : cut - start);
            // Empty parts are dropped, so in "0;;0" the middle section is an empty vector.
            // FormatNumber relies on that to see that a section was left out.
            if (!part.empty()) out.back().push_back({false, part});
            if (cut == std::string::npos) break;
            out.emplace_back();
            start = cut + 1;
        }
    }
    return out;
}

// True when one of `chars` stands in the pattern outside its literals.
bool HasPatternChar(const Pieces& pattern, std::string_view chars) {
    for (const Piece& piece : pattern)
        if (!piece.literal && piece.text.find_first_of(chars) != std::string::npos) return true;
    return false;
}

// ---- Numbers ----------------------------------------------------------------

bool IsNumericPattern(const Pieces& p) {
    return HasPatternChar(p, "0#");
}

// A separator follows a digit when the digits still to come are a multiple of three. "1234567" has
// 6 left after the 1 and 3 left after the 4, so with "." it becomes "1.234.567".
std::string GroupThousands(const std::string& whole, char sep) {
    std::string out;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        out += whole[i];
        const size_t rest = n - i - 1;
        if (rest > 0 && rest % 3 == 0) out += sep;
    }
    return out;
}

// One numeric section applied to the magnitude of the value.
std::string FormatNumberSection(const detail::Decimal& value, const Pieces& sec, bool withSign) {
    const Locale& loc = CurrentLocale();
    // Analyse the placeholders.
    int intZeros = 0, intPlaces = 0, fracZeros = 0, fracPlaces = 0;
    bool seenPoint = false, grouping = false, percent = false;
    int scaleThousands = 0;
    bool scientific = false;
    int expDigits = 0;
    bool expPlus = false;
    // First pass: only counts and flags are gathered, and they carry over from piece to piece, so
    // a literal between two placeholders does not restart the count. The second pass must
    // recognise the point and the exponent in the same way.
    for (const Piece& piece : sec) {
        if (piece.literal) continue;
        const std::string& t = piece.text;
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (scientific) {
                // Once the exponent has begun, placeholders set its minimum width and no longer
                // count as places of the number.
                if (c == '0' || c == '#') ++expDigits;
                continue;
            }
            if (c == '0' || c == '#') {
                if (seenPoint) {
                    ++fracPlaces;
                    // The last "0" sets the minimum number of decimals: "0.0#0" requires three,
                    // "0.0##" only one.
                    if (c == '0') fracZeros = fracPlaces;
                } else {
                    ++intPlaces;
                    // From the first "0" on, each integer place is required, so "#0#" pads to two
                    // digits.
                    if (c == '0' || intZeros > 0) ++intZeros;
                }
            } else if (c == '.') {
                seenPoint = true;
            } else if (c == ',' && !seenPoint) {
                // A comma between digit placeholders groups thousands; commas
                // just before the point (or the end) scale by a thousand each.
                size_t j = i + 1;
                while (j < t.size() && t[j] == ',') ++j;
                // "#,##0" has a placeholder after the comma and groups. In "0,," the run of commas
                // reaches the end, j - i is 2, and the value is divided by a million. Commas
                // before the first integer placeholder do neither.
                const bool digitAfter = j < t.size() && (t[j] == '0' || t[j] == '#');
                if (intPlaces > 0 && digitAfter) {
                    grouping = true;
                } else if (intPlaces > 0) {
                    scaleThousands += static_cast<int>(j - i);
                }
                // Skips the whole run of commas so that none is counted twice.
                i = j - 1;
            } else if (c == '%') {
                percent = true;
            } else if ((c == 'E' || c == 'e') && i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-')) {
                // An "E" or "e" counts as an exponent only with a sign right after it in the same
                // run; otherwise it is ordinary text.
                scientific = true;
                expPlus = t[i + 1] == '+';
                ++i;
            }
        }
    }

    detail::Decimal v = value;
    // Works on the magnitude only; FormatNumber decides about the sign from the finished text.
    v.negative = false;
    // Scaling moves the decimal point by changing the count of whole digits and leaves the digits
    // alone, so no binary rounding enters. It has to come before Round, which must see the scaled
    // value: 0.256 under "0%" is 25.6 and gives 26%.
    if (percent) v.intLen += 2;
    if (scaleThousands) v.intLen -= 3 * scaleThousands;

    std::string wholeDigits, fracDigits, expText;
    if (scientific) {
        int exp = 0;
        if (!v.IsZero()) {
            // Leaves as many whole digits as there are integer placeholders, at least one. For
            // 12345 under "0.00E+00", intLen 5 gives exponent 4 and the digits read 1.23. Zero
            // skips this and keeps exponent 0.
            exp = v.intLen - std::max(intPlaces, 1);
            v.intLen -= exp;
        }
        v = detail::Round(v, fracPlaces, false);
        // Example: 9.999 under "0.00E+00" rounds to 10.00, one whole digit too many; moving the
        // point back gives 1.00 with exponent 1.
        if (v.intLen > std::max(intPlaces, 1)) {  // rounding carried a digit
            v.intLen -= 1;
            exp += 1;
        }
        std::string e = std::to_string(exp < 0 ? -exp : exp);
        while (static_cast<int>(e.size()) < expDigits) e.insert(e.begin(), '0');
        // "E-" in the pattern shows only a minus sign; "E+" shows a plus for zero and positive
        // exponents as well.
        expText = (exp < 0 ? "-" : (expPlus ? "+" : "")) + e;
    } else {
        v = detail::Round(v, fracPlaces, false);
    }
    // A value below one has no whole digits here, so "#.##" shows nothing before the separator. A
    // "0" placeholder brings the leading zero back through the padding below.
    wholeDigits = v.intLen > 0 ? v.Whole() : "";
    fracDigits = v.Fraction();
    // The fraction is first made exactly fracPlaces long, then cut back to no fewer than
    // fracZeros. 1.5 under "0.0##" goes from "5" to "500" and back to "5".
    if (static_cast<int>(fracDigits.size()) > fracPlaces) fracDigits.resize(static_cast<size_t>(fracPlaces));
    while (static_cast<int>(fracDigits.size()) < fracPlaces) fracDigits += '0';
    // Optional decimal places drop their trailing zeros.
    while (static_cast<int>(fracDigits.size()) > fracZeros && !fracDigits.empty() && fracDigits.back() == '0')
        fracDigits.pop_back();
    if (static_cast<int>(wholeDigits.size()) < intZeros)
        wholeDigits.insert(0, static_cast<size_t>(intZeros) - wholeDigits.size(), '0');
    // Grouping must follow the padding so that added zeros are grouped too: 5 under "0,000" is
    // padded to "0005" and then split before the last three digits.
    if (grouping) wholeDigits = GroupThousands(wholeDigits, loc.thousandsSeparator);

    // Lay the digits out over the pattern: the whole part goes where the first
    // integer placeholder is, the fraction where the point is; literals are
    // written as they stand.
    std::string out;
    if (withSign) out += '-';
    // The whole part is written once, in full, at the first integer placeholder, and later ones
    // write nothing. A literal between placeholders therefore follows all the digits: 12 under
    // 0"-"0 gives "12-".
    bool wholeDone = false, pointDone = false;
    bool inExp = false;
    for (const Piece& piece : sec) {
        if (piece.literal) {
            out += piece.text;
            continue;
        }
        const std::string& t = piece.text;
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (inExp) {
                // expText already holds all the exponent's digits, so its placeholders are only
                // skipped.
                if (c == '0' || c == '#') continue;
                inExp = false;
            }
            // Fraction placeholders also end here and write nothing, since the fraction goes out
            // together with the point.
            if (c == '0' || c == '#' || (c == ',' && !pointDone)) {
                if (!pointDone && !wholeDone) {
                    out += wholeDigits;
                    wholeDone = true;
                }
                continue;
            }
            if (c == '.') {
                // A pattern such as ".00" has no integer placeholder, so the whole digits of 12.5
                // have to be written here or they would be lost.
                if (!wholeDone) {
                    out += wholeDigits;
                    wholeDone = true;
                }
                // With optional decimals only and none left, the separator is dropped too: 5 under
                // "0.##" is "5".
                if (!fracDigits.empty() || fracZeros > 0) {
                    out += loc.decimalSeparator;
                    out += fracDigits;
                }
                pointDone = true;
                continue;
            }
            if ((c == 'E' || c == 'e') && i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-')) {
                out += c;
                out += expText;
                ++i;
                inExp = true;
                continue;
            }
            // Other characters, "%" among them, are copied byte by byte, which keeps UTF-8 text
            // such as "€" intact.
            out += c;
        }
    }
    return out;
}

std::string FormatNumber(const detail::Decimal& value, const Pieces& pattern, bool isNull) {
    const std::vector<Pieces> sections = Sections(pattern);
    // Null has a text only when the pattern has a fourth section; that section is applied to zero.
    if (isNull) return sections.size() >= 4 ? FormatNumberSection(detail::Decimal{}, sections[3], false) : "";
    // A negative zero counts as zero and so takes the zero section, never the negative one.
    const bool negative = value.negative && !value.IsZero();
    // Which section: positive; negative (without sign); zero.
    if (value.IsZero() && sections.size() >= 3 && !sections[2].empty())
        return FormatNumberSection(value, sections[2], false);
    // The negative section brings its own marks: -5 under "0;(0)" gives "(5)". If it was left
    // empty, as in "0;;0", the first section is used and a minus sign is added below.
    if (negative && sections.size() >= 2 && !sections[1].empty())
        return FormatNumberSection(value, sections[1], false);
    const Pieces& sec = sections[0];
    // A negative value with one section carries a minus sign, unless it
    // rounds to zero.
    std::string body = FormatNumberSection(value, sec, false);
    if (negative) {
        // Rounding is known only from the finished text, so that is what is searched: -0.4 under
        // "0" gives "0", while -0.5 gives "-1".
        bool nonZero = false;
        for (char c : body)
            if (c >= '1' && c <= '9') nonZero = true;
        // The sign goes in front of everything, including any literal that opens the section.
        if (nonZero) body.insert(0, "-");
    }
    return body;
}

std::string FormatNumber(const detail::Decimal& value, std::string_view pattern, bool isNull) {
    return FormatNumber(value, Tokenize(pattern), isNull);
}

// ---- Dates ------------------------------------------------------------------

bool IsDatePattern(const Pieces& p) {
    return HasPatternChar(p, "dDmMyYhHnNsSwWqQtT");
}

std::string Two(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Declared ahead because the two overloads call each other: "ddddd", longer "d" runs and "ttttt"
// are expanded by formatting a fixed pattern in text form.
std::string FormatDatePattern(Date d, std::string_view pattern);

std::string FormatDatePattern(Date d, const Pieces& pattern) {
    const Locale& loc = CurrentLocale();
    const CivilDateTime c = d.Civil();
    std::string out;
    // Tells whether "m" means month or minute. In "hh:mm" the hours set it and ":" leaves it set,
    // so "mm" gives minutes; in "dd/mm" it is unset and "mm" gives the month.
    bool lastWasHour = false;
    auto lower = [](char ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch); };
    for (const Piece& piece : pattern) {
        if (piece.literal) {
            // A literal leaves lastWasHour as it was, so "mm" after hh"h" still gives minutes.
            out += piece.text;
            continue;
        }
        const std::string_view p = piece.text;
        // There is no step in the loop header: each branch must move i past what it used, or the
        // loop would not end.
        for (size_t i = 0; i < p.size();) {
            const char c0 = p[i];
            const char lc = lower(c0);
            // Length of the run of one letter from i, in either case. It stops at the end of the
            // piece, so a literal between two equal letters makes two runs.
            auto run = [&](char ch) {
                size_t j = i;
                while (j < p.size() && lower(p[j]) == ch) ++j;
                return j - i;
            };
            // Tested before the single letters and taken as a whole, because the "M" would
            // otherwise be read as a month.
            if (p.substr(i, 5) == "AM/PM" || p.substr(i, 5) == "am/pm") {
                const bool upper = p[i] == 'A';
                out += c.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
                i += 5;
                continue;
            }
            if (p.substr(i, 3) == "A/P" || p.substr(i, 3) == "a/p") {
                const bool upper = p[i] == 'A';
                out += c.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
                i += 3;
                continue;
            }
            if (lc == 'd') {
                const size_t n = run('d');
                // One to four letters give the day number or name, five the short date, and six or
                // more the long date. The fixed patterns hold at most four "d" in a run, so the
                // inner call goes no deeper; "de" is quoted there because its "d" would be a day.
                if (n == 1)
                    out += std::to_string(c.day);
                else if (n == 2)
                    out += Two(c.day);
                else if (n == 3)
                    out += kDaysShort[d.Weekday() - 1];
                else if (n == 4)
                    out += kDays[d.Weekday() - 1];
                else if (n == 5)
                    out += FormatDatePattern(d, "dd/mm/yyyy");
                else
                    out += FormatDatePattern(d, "dddd, d \"de\" mmmm \"de\" yyyy");
                i += n;
                lastWasHour = false;
                continue;
            }
            if (lc == 'm') {
                const size_t n = run('m');
                // Only one or two letters can mean minutes; "mmm" and longer give a month name
                // even after an hour.
                if (lastWasHour && n <= 2) {
                    out += n == 1 ? std::to_string(c.minute) : Two(c.minute);
                } else if (n == 1) {
                    out += std::to_string(c.month);
                } else if (n == 2) {
                    out += Two(c.month);
                } else if (n == 3) {
                    out += kMonthsShort[c.month - 1];
                } else {
                    out += kMonths[c.month - 1];
                }
                i += n;
                // Cleared so that one hour claims only one "m" run: in "h:mm mm" the second is the
                // month.
                lastWasHour = false;
                continue;
            }
            if (lc == 'y') {
                const size_t n = run('y');
                if (n == 1 || n == 3) {
                    // "y" is the day of the year, counted from 1: 1 February gives 32. "yyy" puts
                    // the two-digit year right after it. DatePart drops the time of day, so the
                    // difference is in whole days.
                    const Date jan1 = Date::FromParts(c.year, 1, 1);
                    const int doy = static_cast<int>(d.DatePart().serial() - jan1.serial()) + 1;
                    out += std::to_string(doy);
                    if (n == 3) out += Two(c.year % 100);
                } else if (n == 2) {
                    out += Two(c.year % 100);
                } else {
                    char b[16];
                    std::snprintf(b, sizeof b, "%04d", c.year);
                    out += b;
                }
                i += n;
                lastWasHour = false;
                continue;
            }
            if (lc == 'h' || lc == 'n' || lc == 's') {
                // Hours, minutes ("n") and seconds: one or two digits.
                const size_t n = run(lc);
                const int value = lc == 'h' ? c.hour : (lc == 'n' ? c.minute : c.second);
                out += n == 1 ? std::to_string(value) : Two(value);
                i += n;
                // Only hours set the flag; minutes and seconds clear it, so an "m" after them is a
                // month again.
                lastWasHour = lc == 'h';
                continue;
            }
            if (lc == 'w') {
                const size_t n = run('w');
                if (n == 1) {
                    out += std::to_string(d.Weekday());
                } else {
                    const Date jan1 = Date::FromParts(c.year, 1, 1);
                    // Weeks begin on Sunday and week 1 holds 1 January; here the day count starts
                    // at 0. If 1 January is a Wednesday (4), Saturday the 4th gives (3 + 3) / 7 +
                    // 1 = 1 and Sunday the 5th gives (4 + 3) / 7 + 1 = 2.
                    const int doy = static_cast<int>(d.DatePart().serial() - jan1.serial());
                    out += std::to_string((doy + jan1.Weekday() - 1) / 7 + 1);
                }
                i += n;
                continue;
            }
            if (lc == 'q') {
                // Whole division maps months 1 to 3 to quarter 1 and 4 to 6 to quarter 2. Each "q"
                // is handled by itself.
                out += std::to_string((c.month - 1) / 3 + 1);
                ++i;
                continue;
            }
            if (lc == 't' && p.substr(i, 5) == "ttttt") {
                out += FormatDatePattern(d, "h:nn:ss");
                i += 5;
                continue;
            }
            if (c0 == '/') {
                // An unescaped slash stands for the locale's separator; "\/" or a quoted slash
                // stays a slash.
                out += loc.dateSeparator;
                ++i;
                continue;
            }
            if (c0 == ':') {
                out += ':';
                ++i;
                continue;
            }
            out += c0;
            // A space keeps the hour context and other text ends it: "h m" gives minutes, "h-m"
            // the month.
            if (c0 != ' ') lastWasHour = lastWasHour && c0 == ':';
            ++i;
        }
    }
    return out;
}

std::string FormatDatePattern(Date d, std::string_view pattern) {
    return FormatDatePattern(d, Tokenize(pattern));
}

std::string FormatText(const std::string& text, std::string_view pattern) {
    std::string p(pattern);
    bool leftToRight = false;
    int caseMode = 0;
    std::string pat;
    // The marks "!", "<" and ">" are taken out wherever they stand and write nothing themselves.
    // When both case marks occur, the last one wins.
    for (char c : p) {
        if (c == '!')
            leftToRight = true;
        else if (c == '<')
            caseMode = -1;
        else if (c == '>')
            caseMode = 1;
        else
            pat += c;
    }
    std::string t = caseMode < 0 ? LCase(text) : (caseMode > 0 ? UCase(text) : text);
    // Worked on as UTF-32 so that one placeholder takes one code point and an accented letter is
    // not split between two.
    std::u32string src = ToU32(t);
    std::u32string pu = ToU32(pat);
    size_t holders = 0;
    for (char32_t c : pu)
        if (c == U'@' || c == U'&') ++holders;
    // Without placeholders the pattern is put in front of the text: "x" with "abc" gives "xabc". A
    // pattern of marks alone gives just the text in its new case.
    if (holders == 0) return FromU32(pu.empty() ? src : pu + src);
    std::u32string out;
    if (!leftToRight) {
        // Placeholders fill from the right; extra characters go first.
        std::u32string res;
        // Signed, because it counts down to -1 once the text is used up, and starts there when the
        // text is empty.
        long si = static_cast<long>(src.size()) - 1;
        // Walks the pattern backwards. "ab" under "@@@@" gets two spaces in front, while "&&&&"
        // gives just "ab", since "&" writes nothing when no character is left.
        for (long k = static_cast<long>(pu.size()) - 1; k >= 0; --k) {
            const char32_t c = pu[static_cast<size_t>(k)];
            if (c == U'@' || c == U'&') {
                if (si >= 0)
                    res.insert(res.begin(), src[static_cast<size_t>(si--)]);
                else if (c == U'@')
                    res.insert(res.begin(), U' ');
            } else {
                res.insert(res.begin(), c);
            }
        }
        // Example: "abcd" under "@-@" fills to "c-d", and the leftover "ab" goes in front, giving
        // "abc-d".
        if (si >= 0) res.insert(0, src.substr(0, static_cast<size_t>(si + 1)));
        return FromU32(res);
    }
    size_t si = 0;
    for (char32_t c : pu) {
        if (c == U'@' || c == U'&') {
            if (si < src.size())
                out += src[si++];
            else if (c == U'@')
                out += U' ';
        } else {
            out += c;
        }
    }
    // With "!" the leftover goes to the end instead: "abcd" under "!@-@" gives "a-bcd".
    if (si < src.size()) out += src.substr(si);
    return FromU32(out);
}

std::string NamedFormat(const Variant& value, const std::string& name, bool& handled) {
    // Cleared only at the end, when no name matched. A conversion that raises leaves by exception,
    // and Format deals with it.
    handled = true;
    const std::string n = FoldKey(name);
    auto asNumber = [&](std::string_view pat) {
        // Currency is turned into decimal digits directly, without passing through a double.
        detail::Decimal d = value.Type() == VarType::Currency ? detail::FromCurrency(value.Cur())
                                                              : detail::FromDouble(value.ToDbl());
        return FormatNumber(d, pat, false);
    };
    if (n == "general number") {
        if (value.Type() == VarType::Currency) return value.Cur().ToString(CurrentLocale().decimalSeparator);
        return DoubleToString(value.ToDbl());
    }
    if (n == "fixed") return asNumber("0.00");
    if (n == "standard") return asNumber("#,##0.00");
    if (n == "percent") return asNumber("0.00%");
    if (n == "scientific") return asNumber("0.00E+00");
    // The second section writes its own minus sign, because FormatNumber adds none to a negative
    // section.
    if (n == "currency") return asNumber("#,##0.00 €;-#,##0.00 €");
    if (n == "yes/no") return value.ToDbl() != 0 ? "Sí" : "No";
    if (n == "true/false") return value.ToDbl() != 0 ? CurrentLocale().trueText : CurrentLocale().falseText;
    if (n == "on/off") return value.ToDbl() != 0 ? "Activado" : "Desactivado";
    // The conversion to a date happens only inside the call, so a value that is no date raises
    // only when a date name has matched.
    auto asDate = [&](std::string_view pat) { return FormatDatePattern(value.ToDate(), pat); };
    if (n == "general date") return DateToString(value.ToDate());
    if (n == "long date") return asDate("dddd, d \"de\" mmmm \"de\" yyyy");
    if (n == "medium date") return asDate("dd-mmm-yy");
    if (n == "short date") return asDate("dd/mm/yyyy");
    if (n == "long time") return asDate("h:nn:ss");
    if (n == "medium time") return asDate("hh:nn AM/PM");
    if (n == "short time") return asDate("hh:nn");
    handled = false;
    return {};
}

}  // namespace

std::string Format(const Variant& value, std::string_view pattern) {
    // An infinite or NaN number has no form under any pattern.
    if ((value.Type() == VarType::Double || value.Type() == VarType::Single) && !std::isfinite(value.ToDbl()))
        Raise(err::Overflow);
    // Split once and shared by the checks and formatters below; FormatText takes the raw pattern
    // instead.
    const Pieces pieces = Tokenize(pattern);
    if (value.IsNull()) {
        if (pattern.empty()) return "";
        if (IsNumericPattern(pieces)) return FormatNumber(detail::Decimal{}, pieces, true);
        return "";
    }
    if (value.IsEmpty() && pattern.empty()) return "";
    if (pattern.empty()) return value.IsEmpty() ? "" : value.ToStr();

    bool handled = false;
    std::string named;
    try {
        // Names come before any reading of the pattern's letters, since "standard" or "short date"
        // would otherwise pass for a date pattern.
        named = NamedFormat(value, std::string(pattern), handled);
    } catch (const RuntimeError&) {
        // Text that cannot be converted for a named format comes back unchanged: "abc" under
        // "fixed" gives "abc". For other types the error goes on to the caller.
        if (value.IsString()) return value.Str();
        throw;
    }
    if (handled) return named;

    const VarType t = value.Type();
    // Digit placeholders outrank date letters, so a pattern holding both is read as numeric.
    const bool datePat = IsDatePattern(pieces) && !IsNumericPattern(pieces);
    const bool numPat = IsNumericPattern(pieces);
    // A number under a date pattern is read as a date. Text is kept out of this branch because it
    // has to be parsed first.
    if (t == VarType::Date || (datePat && t != VarType::String && value.IsNumericType())) {
        if (datePat) return FormatDatePattern(value.ToDate(), pieces);
        // Only a Date gets this far, since the other way into the branch requires a date pattern;
        // its serial is formatted as a plain number.
        if (numPat) return FormatNumber(detail::FromDouble(value.Dt().serial()), pieces, false);
        return FormatText(value.ToStr(), pattern);
    }
    if (t == VarType::String) {
        const std::string& s = value.Str();
        if (numPat) {
            // Currency is tried before double, so text that reads as currency keeps its decimal
            // digits. Text that neither accepts is returned as it is.
            if (auto c = ParseCurrency(s)) return FormatNumber(detail::FromCurrency(*c), pieces, false);
            if (auto d = ParseDouble(s)) return FormatNumber(detail::FromDouble(*d), pieces, false);
            return s;
        }
        if (datePat) {
            // Text that does not parse as a date is likewise returned unchanged.
            if (auto d = ParseDate(s)) return FormatDatePattern(*d, pieces);
            return s;
        }
        return FormatText(s, pattern);
    }
    if (numPat) {
        if (t == VarType::Currency) return FormatNumber(detail::FromCurrency(value.Cur()), pieces, false);
        if (t == VarType::Single) return FormatNumber(detail::FromDouble(value.ToDbl(), 7), pieces, false);
        return FormatNumber(detail::FromDouble(value.ToDbl()), pieces, false);
    }
    // An Empty value counts as empty text, so "@@" still gives two spaces.
    return FormatText(value.IsEmpty() ? std::string() : value.ToStr(), pattern);
}

}  // namespace rt
