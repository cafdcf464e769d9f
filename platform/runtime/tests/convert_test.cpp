/*
 * Checks the conversions between texts, numbers, currency and dates, and the Format function,
 * mostly through tables of inputs and expected results. The expected texts follow Spanish
 * settings: a decimal comma, dots between thousands, day before month, and Spanish names. Val and
 * DoubleToInvariantString are the exceptions and use a point. Failures show up in two ways: the
 * Parse functions answer an empty optional, while the converting functions raise a runtime error
 * whose number ErrorOf returns. One test replaces the clock and puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "rt/collection.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/variant.h"
#include "test_support.h"

using rt::Variant;

using dpx::test::ErrorOf;

// Val skips blanks, reads as far as the text makes sense as a number and answers 0 when nothing
// does. So "1 2 3" gives 123, "1e" gives 1 because the exponent has no digits, and "1,5" gives 1
// because only the point is a decimal separator here. D marks an exponent just as E does.
TEST(Convert, Val) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"  12a4", 12},   {"&H1F", 31},   {"&O17", 15}, {"&HFFFF", -1}, {"1 2 3", 123},
        {"-1.5e2", -150}, {"1e", 1},      {"", 0},      {"abc", 0},     {"  -  3", -3},
        {".5", 0.5},      {"1.2.3", 1.2}, {"1,5", 1},   {"2D3", 2000},  {"+7", 7},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt::Val(c.text), c.value) << c.text;
}

// "&H" and "&O" numbers: Val reads the leading digits, CDbl wants nothing
// but digits; both read 16-bit values as 16-bit integers and refuse more
// than 32 bits.
TEST(Convert, HexadecimalAndOctalNumbers) {
    struct Case {
        const char* text;
        double val;
        std::optional<double> cdbl;
    };
    // Up to FFFF the value is a signed 16-bit integer, so &HFFFF is -1, while &H10000 needs 32
    // bits and is 65536. At &HFFFFFFFF the 32-bit sign gives -1 again. Val stops at the G in
    // &H12G3 and keeps hexadecimal 12, which is 18; ParseDouble refuses the whole text.
    const Case cases[] = {
        {"&H1F", 31, 31},
        {"&h1f", 31, 31},
        {"&O17", 15, 15},
        {"&o8", 0, std::nullopt},
        {"&HFFFF", -1, -1},
        {"&H10000", 65536, 65536},
        {"&HFFFFFFFF", -1, -1},
        {"&H12G3", 18, std::nullopt},
        {"&H", 0, std::nullopt},
        {"&X1", 0, std::nullopt},
        {"&H 1 F", 31, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(rt::Val(c.text), c.val);
        EXPECT_EQ(rt::ParseDouble(c.text), c.cdbl);
    }
    // One digit beyond 32 bits: Val raises overflow (6), while ParseDouble reports it as an empty
    // result.
    EXPECT_EQ(ErrorOf([] { (void)rt::Val("&H100000000"); }), 6);
    EXPECT_FALSE(rt::ParseDouble("&H100000000").has_value());
}

TEST(Convert, BankersRoundingOfCLngAndCInt) {
    struct Case {
        double in;
        int32_t out;
    };
    // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, with the same rule
    // for negative numbers. Other fractions go to the nearest integer: -0.6 gives -1.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2},  {-3.5, -4},
                          {0.5, 0}, {1.5, 2}, {7.4999, 7}, {-0.6, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(rt::CLng(Variant(c.in)), c.out) << c.in;
        EXPECT_EQ(rt::CInt(Variant(c.in)), c.out) << c.in;
    }
    EXPECT_EQ(rt::CLng(rt::Cur("2.5")), 2);
    // The text is read with the decimal comma first and then rounded, so 6.5 becomes 6.
    EXPECT_EQ(rt::CLng(Variant("6,5")), 6);
    // 32768 is one above the 16-bit maximum and 3e9 is above the 32-bit one; both raise 6. Text
    // that is no number raises 13 and Null raises 94, but an Empty variant converts to 0.
    EXPECT_EQ(ErrorOf([] { (void)rt::CInt(Variant(32768)); }), 6);
    EXPECT_EQ(ErrorOf([] { (void)rt::CLng(Variant(3e9)); }), 6);
    EXPECT_EQ(ErrorOf([] { (void)rt::CLng(Variant("x")); }), 13);
    EXPECT_EQ(ErrorOf([] { (void)rt::CLng(Variant(rt::Null)); }), 94);
    EXPECT_EQ(rt::CLng(Variant()), 0);
    // The tie is judged on the decimal value: 2.675 is stored slightly below the half, yet it
    // counts as 267.5 hundredths and goes to the even 268. In the same way 266.5 goes to 266.
    EXPECT_DOUBLE_EQ(rt::RoundHalfEven(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(rt::RoundHalfEven(2.665, 2), 2.66);
}

TEST(Convert, LocaleAwareTextsUseTheSpanishSeparators) {
    // Spanish settings: "," is the decimal separator, "." groups thousands.
    EXPECT_DOUBLE_EQ(*rt::ParseDouble("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(*rt::ParseDouble(" -12,25 "), -12.25);
    // A minus sign may also follow the number, and parentheses make it negative.
    EXPECT_DOUBLE_EQ(*rt::ParseDouble("12-"), -12);
    EXPECT_DOUBLE_EQ(*rt::ParseDouble("(3)"), -3);
    EXPECT_DOUBLE_EQ(*rt::ParseDouble("1,5E2"), 150);
    EXPECT_FALSE(rt::ParseDouble("").has_value());
    EXPECT_FALSE(rt::ParseDouble("12a").has_value());
    EXPECT_FALSE(rt::ParseDouble("1,2,3").has_value());
    EXPECT_EQ(*rt::ParseCurrency("60.202,42"), rt::Cur("60202.42"));
    EXPECT_EQ(rt::CCur(Variant("0,07")), rt::Cur("0.07"));
    EXPECT_TRUE(rt::IsNumeric(Variant("  7 ")));
    // Empty counts as numeric, but an empty text and Null do not.
    EXPECT_TRUE(rt::IsNumeric(Variant()));
    EXPECT_FALSE(rt::IsNumeric(Variant("")));
    EXPECT_FALSE(rt::IsNumeric(Variant(rt::Null)));
    EXPECT_EQ(rt::CStr(Variant(1234.5)), "1234,5");
    EXPECT_EQ(rt::CStr(Variant(rt::Cur("-0.07"))), "-0,07");
    EXPECT_EQ(rt::CStr(Variant(true)), "Verdadero");
    EXPECT_EQ(rt::DoubleToInvariantString(1234.5), "1234.5");
}

// Texts carry at most 15 significant digits, so a third shows fifteen 3s. 123456789012345 has
// exactly 15 digits and stays plain, while 1e15 would need 16 and takes an exponent. At the small
// end 0.00001 is still plain and 0.000001 becomes 1E-06, with two exponent digits.
TEST(Convert, TextFormOfDoubles) {
    struct Case {
        double d;
        const char* text;
    };
    const Case cases[] = {{0, "0"},
                          {0.1, "0,1"},
                          {1.0 / 3, "0,333333333333333"},
                          {1e20, "1E+20"},
                          {123456789012345.0, "123456789012345"},
                          {1e15, "1E+15"},
                          {0.00001, "0,00001"},
                          {0.000001, "1E-06"},
                          {-2.5, "-2,5"},
                          {100, "100"}};
    for (const auto& c : cases) EXPECT_EQ(rt::DoubleToString(c.d), c.text) << c.d;
    // A single is written with fewer digits than a double; widened to double first, it would show
    // as 0,100000001490116.
    EXPECT_EQ(rt::CStr(Variant(0.1f)), "0,1");
}

TEST(Convert, Dates) {
    struct Case {
        const char* text;
        bool ok;
        int y, m, d;
    };
    // The day comes first unless the text starts with a four-digit year. Two-digit years split
    // between 29, read as 2029, and 30, read as 1930. Days that do not exist are refused, such as
    // 31 April or 29 February 1900, which was no leap year.
    const Case cases[] = {
        {"01/02/2004", true, 2004, 2, 1}, {" 01/02/2004", true, 2004, 2, 1},
        {"1-2-04", true, 2004, 2, 1},     {"31/04/2004", false, 0, 0, 0},
        {"29/02/1900", false, 0, 0, 0},   {"29/02/2004", true, 2004, 2, 29},
        {"1/2/29", true, 2029, 2, 1},     {"1/2/30", true, 1930, 2, 1},
        {"2004/02/01", true, 2004, 2, 1}, {"12.5", false, 0, 0, 0},
        {"abc", false, 0, 0, 0},          {"", false, 0, 0, 0},
        {"1 de enero", false, 0, 0, 0},   {"1-ene-2004", true, 2004, 1, 1},
        {"32/01/2004", false, 0, 0, 0},   {"01/02/2004 10:30", true, 2004, 2, 1},
    };
    for (const auto& c : cases) {
        auto d = rt::ParseDate(c.text);
        EXPECT_EQ(d.has_value(), c.ok) << c.text;
        // A wrong has_value is already reported above; this keeps the check from reading an empty
        // optional.
        if (d && c.ok) {
            EXPECT_EQ(d->Year(), c.y) << c.text;
            EXPECT_EQ(d->Month(), c.m) << c.text;
            EXPECT_EQ(d->Day(), c.d) << c.text;
        }
    }
    const rt::Date d = *rt::ParseDate("01/02/2004 10:30:15");
    EXPECT_EQ(d.Hour(), 10);
    EXPECT_EQ(d.Minute(), 30);
    EXPECT_EQ(d.Second(), 15);
    EXPECT_EQ(rt::CStr(Variant(d)), "01/02/2004 10:30:15");
    // Unlike ParseDate, FromParts carries excess parts over: month 13 of 2004 is January 2005, and
    // day 0 of March is the last day of February.
    EXPECT_EQ(rt::Date::FromParts(2004, 13, 1), rt::Date::FromParts(2005, 1, 1));
    EXPECT_EQ(rt::Date::FromParts(2004, 3, 0), rt::Date::FromParts(2004, 2, 29));
    // Serials count days from 30 December 1899, which is 0.
    EXPECT_EQ(rt::Date::FromParts(1899, 12, 30).serial(), 0);
    EXPECT_EQ(rt::Date::FromParts(2004, 2, 1).Weekday(), 1);  // a Sunday
}

TEST(Convert, InjectableClock) {
    // A fixed clock makes the results of Now and Today predictable. It also supplies the year for
    // "3/4", a date written without one.
    rt::SetClock([] { return rt::CivilDateTime{2004, 6, 15, 9, 5, 7}; });
    EXPECT_EQ(rt::Format(Variant(rt::Now()), "dd/mm/yyyy hh:nn:ss"), "15/06/2004 09:05:07");
    EXPECT_EQ(rt::Today(), rt::Date::FromParts(2004, 6, 15));
    EXPECT_EQ(rt::ParseDate("3/4")->Year(), 2004);
    // The clock outlives the test, so it must be put back or later tests would run with the fixed
    // time. EXPECT checks do not leave the test, so a failed one above still reaches this line.
    rt::ResetClock();
}

TEST(Convert, FormatPatterns) {
    struct Case {
        Variant value;
        const char* pattern;
        const char* text;
    };
    // A Sunday with one-digit day, month, minute and second, so that patterns with and without
    // leading zeros give different texts.
    const rt::Date d = rt::Date::FromCivil({2004, 2, 1, 13, 5, 9});
    // Patterns are written with a point for decimals and a comma for thousands, but the result
    // uses the Spanish signs: 1234.5 with "#,##0.00" gives 1.234,50. Halves round away from zero
    // here, so 2.5 gives 3 where CLng gives 2. Sections split by semicolons serve positive,
    // negative and zero values, and a negative section writes its own sign: -5 with "0;(0)" gives
    // (5). "mm" means minutes after "hh" and the month elsewhere. Text that is no number passes
    // through a numeric pattern unchanged.
    const Case cases[] = {
        {Variant(7), "0000", "0007"},
        {Variant(12345), "0000", "12345"},
        {Variant(5), "00", "05"},
        {Variant("12"), "0000", "0012"},
        {Variant(1234.5), "#0.00", "1234,50"},
        {Variant(1234.5), "#,##0.00", "1.234,50"},
        {Variant(-1234.567), "#,##0.00", "-1.234,57"},
        {Variant(0.125), "0.00", "0,13"},
        {Variant(2.5), "0", "3"},
        {Variant(rt::Cur("1234567.891")), "#,##0.00", "1.234.567,89"},
        {Variant(0.5), "0%", "50%"},
        {Variant(0), "#", ""},
        {Variant(-5), "0;(0)", "(5)"},
        {Variant(0), "0.0;-0.0;\"cero\"", "cero"},
        {Variant(1.5), "0.0#", "1,5"},
        {Variant(1.567), "0.0#", "1,57"},
        {Variant(-0.001), "0.00", "0,00"},
        {Variant(1234.5), "Fixed", "1234,50"},
        {Variant(1234.5), "Standard", "1.234,50"},
        {Variant(d), "dd/mm/yyyy", "01/02/2004"},
        {Variant(d), "yyyymmdd", "20040201"},
        {Variant(d), "dd-mm-yyyy", "01-02-2004"},
        {Variant(d), "hh:mm:ss", "13:05:09"},
        {Variant(d), "hh:nn", "13:05"},
        {Variant(d), "d/m/yy", "1/2/04"},
        {Variant(d), "dddd", "domingo"},
        {Variant(d), "mmmm", "febrero"},
        {Variant(d), "Short Date", "01/02/2004"},
        {Variant("01/02/2004"), "yyyymmdd", "20040201"},
        {Variant("abc"), "0000", "abc"},
        {Variant("abc"), "@@@@@", "  abc"},
        {Variant("abc"), "!@@@@@", "abc  "},
        {Variant("abc"), ">", "ABC"},
        {Variant(1.5), "", "1,5"},
        // Literals mean the same to every kind of pattern: quoted texts and
        // escaped characters, never placeholders or section marks.
        {Variant(7), "\"#0;\"0", "#0;7"},
        {Variant(-7), "0;\"menos \"0", "menos 7"},
        {Variant(7), "\\#0\\%", "#7%"},
        {Variant(0.5), "0.0E+00\" x\"", "5,0E-01 x"},
        {Variant(d), "\"día \"d \\de mmmm", "día 1 de febrero"},
        {Variant(d), "hh\\hnn", "13h05"},
        {Variant(d), "dd\"/\"mm", "01/02"},
        {Variant(rt::Null), "0000", ""},
        {Variant(), "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::Format(c.value, c.pattern), c.text) << c.pattern;
}

// Numbers without digits (the infinities, NaN) and serials outside the
// calendar have no text form and no date: the runtime's overflow, whatever
// the pattern.
TEST(Convert, InfiniteNaNAndHugeNumbersOverflow) {
    // NaN makes ordered comparisons false, so a range check of the form x > limit does not catch
    // it; that is why it is tried beside the infinities on each route.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Covers numeric, named and date patterns, Format without a pattern, and direct date and
    // rounding calls. 1e300 is finite, but far outside the calendar as a day serial, so it must
    // fail in the same way.
    const Case cases[] = {
        {"Format(Inf, 0.00)", [&] { (void)rt::Format(Variant(inf), "0.00"); }},
        {"Format(-Inf, #,##0.00)", [&] { (void)rt::Format(Variant(-inf), "#,##0.00"); }},
        {"Format(NaN, 0)", [&] { (void)rt::Format(Variant(nan), "0"); }},
        {"Format(NaN, dd/mm/yyyy)", [&] { (void)rt::Format(Variant(nan), "dd/mm/yyyy"); }},
        {"Format(Inf, Standard)", [&] { (void)rt::Format(Variant(inf), "Standard"); }},
        {"Format(Inf)", [&] { (void)rt::Format(Variant(inf)); }},
        {"Format(single NaN, 0.0)",
         [&] { (void)rt::Format(Variant(std::numeric_limits<float>::quiet_NaN()), "0.0"); }},
        {"Format(date of 1e300, dd/mm/yyyy)",
         [&] { (void)rt::Format(Variant(rt::Date(1e300)), "dd/mm/yyyy"); }},
        {"CDate(NaN)", [&] { (void)rt::CDate(Variant(nan)); }},
        {"CDate(Inf)", [&] { (void)rt::CDate(Variant(inf)); }},
        {"CDate(\"1e300\")", [&] { (void)rt::CDate(Variant("1e300")); }},
        {"Date(NaN) as text", [&] { (void)rt::DateToString(rt::Date(nan)); }},
        {"Weekday of Date(-Inf)", [&] { (void)rt::Date(-inf).Weekday(); }},
        {"Round(NaN, 2)", [&] { (void)rt::RoundHalfEven(nan, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf(c.call), 6);
    }
    // The edges of the calendar still convert.
    EXPECT_EQ(rt::DateToString(rt::CDate(Variant(2958465.0))), "31/12/9999");
    // Negative serials count back from 30 December 1899, and this one reaches the first day of the
    // year 100.
    EXPECT_EQ(rt::DateToString(rt::CDate(Variant(-657434.0))), "01/01/0100");
}
