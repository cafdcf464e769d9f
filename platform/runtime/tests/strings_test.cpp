/*
 * Checks the rt string functions by comparing calls on literals with fixed results. Positions
 * start at 1 and lengths count characters, so accented letters and the euro sign, several bytes
 * each in UTF-8, expose any code that counts bytes. Where an error is expected, FAIL catches a
 * missing throw and the handler checks the number. The tests share no state, so their order does
 * not matter.
 */
#include <gtest/gtest.h>

#include "rt/error.h"
#include "rt/strings.h"

TEST(Strings, CountCharactersNotBytes) {
    EXPECT_EQ(rt::Len("Peña"), 4);
    EXPECT_EQ(rt::Len("Pena"), 4);
    EXPECT_EQ(rt::Left("Peña", 3), "Peñ");
    EXPECT_EQ(rt::Right("Peña", 2), "ña");
    EXPECT_EQ(rt::Mid("Ñandú€x", 2, 4), "andú");
    EXPECT_EQ(rt::Mid("abc", 5), "");
    EXPECT_EQ(rt::InStr("año añil", "ñ"), 2);
    // The result counts from the start of the text, not from the start position: the search begins
    // at 3 and finds character 6.
    EXPECT_EQ(rt::InStr(3, "año añil", "ñ"), 6);
    EXPECT_EQ(rt::InStr("ABC", "b", rt::CompareMethod::Text), 2);
    EXPECT_EQ(rt::InStr("ABC", "b"), 0);
    EXPECT_EQ(rt::InStr("abc", ""), 1);
    EXPECT_EQ(rt::InStr("", "a"), 0);
    EXPECT_EQ(rt::InStrRev("a|b|c", "|"), 4);
    EXPECT_EQ(rt::String(3, "ñx"), "ñññ");
    EXPECT_EQ(rt::LSet("ñ", 3), "ñ  ");
    EXPECT_EQ(rt::RSet("ñ", 3), "  ñ");
    EXPECT_EQ(rt::LSet("abcd", 2), "ab");
    std::string t = "abcdef";
    rt::MidAssign(t, 2, "ÑÑÑ");
    EXPECT_EQ(t, "aÑÑÑef");
    // Only positions 5 and 6 are left, so "xy" replaces "ef", the rest is dropped and the length
    // stays 6.
    rt::MidAssign(t, 5, "xyz123");
    EXPECT_EQ(t, "aÑÑÑxy");
}

TEST(Strings, TrimRemovesBlanksOnlyAndCaseFoldsLatin1) {
    EXPECT_EQ(rt::Trim("  a b  "), "a b");
    EXPECT_EQ(rt::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(rt::UCase("peña çà ü"), "PEÑA ÇÀ Ü");
    EXPECT_EQ(rt::LCase("ÑANDÚ"), "ñandú");
    EXPECT_EQ(rt::StrComp("Ñu", "ñU", rt::CompareMethod::Text), 0);
}

TEST(Strings, ReplaceSplitJoin) {
    EXPECT_EQ(rt::Replace("a.b.c", ".", ""), "abc");
    EXPECT_EQ(rt::Replace("a.b.c", ".", "-", 1, 1), "a-b.c");
    // The result begins at the start position: "b.c" becomes "b-c", and the leading "a." is not
    // returned.
    EXPECT_EQ(rt::Replace("a.b.c", ".", "-", 3), "b-c");
    EXPECT_EQ(rt::Replace("AbAB", "ab", "x", 1, -1, rt::CompareMethod::Text), "xx");
    // Inserted text must not be searched again, or this replacement would never end.
    EXPECT_EQ(rt::Replace("aa", "a", "aa"), "aaaa");
    const auto parts = rt::Split("R05|12||x", "|");
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[2], "");
    EXPECT_TRUE(rt::Split("", "|").empty());
    EXPECT_EQ(rt::Split("a|b|c", "|", 2).back(), "b|c");
    EXPECT_EQ(rt::Join({"a", "b"}, "|"), "a|b");
}

TEST(Strings, AscChrUseWindows1252) {
    EXPECT_EQ(rt::Asc("ñ"), 241);
    EXPECT_EQ(rt::Asc("€"), 128);
    EXPECT_EQ(rt::Chr(128), "€");
    EXPECT_EQ(rt::Chr(209), "Ñ");
    EXPECT_EQ(rt::Hex(255), "FF");
    // Negative numbers give their 32-bit two's complement digits.
    EXPECT_EQ(rt::Hex(-1), "FFFFFFFF");
    try {
        (void)rt::Chr(256);
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST(Strings, LikeOperator) {
    struct Case {
        const char* text;
        const char* pattern;
        rt::CompareMethod cmp;
        bool expected;
    };
    const auto bin = rt::CompareMethod::Binary;
    const auto txt = rt::CompareMethod::Text;
    // Class edge cases: a hyphen at the end stands for itself, and "x" fails [] but passes [!].
    const Case cases[] = {
        {"R05", "R##", bin, true},     {"R0X", "R##", bin, false},   {"abc", "a*", bin, true},
        {"abc", "*c", bin, true},      {"abc", "a?c", bin, true},    {"ac", "a?c", bin, false},
        {"", "*", bin, true},          {"", "", bin, true},          {"a", "", bin, false},
        {"abc", "[!a]*", bin, false},  {"bbc", "[!a]*", bin, true},  {"b", "[a-c]", bin, true},
        {"-", "[a-]", bin, true},      {"x", "[]", bin, false},      {"x", "[!]", bin, true},
        {"*", "[*]", bin, true},       {"Peña", "PEÑ?", bin, false}, {"Peña", "PEÑ?", txt, true},
        {"aXbXc", "*X*X*", bin, true}, {"abab", "*ab", bin, true},   {"aab", "*a?", bin, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " Like " + c.pattern);
        EXPECT_EQ(rt::Like(c.text, c.pattern, c.cmp), c.expected);
    }
    // A class that is never closed makes the pattern invalid.
    try {
        (void)rt::Like("abc", "a[bc");
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 93);
    }
}

// Patterns with many stars against long texts take as many steps as text and
// pattern have characters, not one per way of placing the stars (which would
// never end here).
TEST(Strings, LikeWithManyStarsDoesNotBacktrack) {
    const std::string as(200, 'a');
    std::string stars;
    for (int i = 0; i < 30; ++i) stars += "*a";
    EXPECT_FALSE(rt::Like(as, stars + "*b"));
    EXPECT_TRUE(rt::Like(as + "b", stars + "*b"));
    // This pattern needs at least 30 + 2 + 171 = 203 characters, more than the 200 given; the next
    // needs exactly 30 + 170 = 200.
    EXPECT_FALSE(rt::Like(as, stars + "?*?" + std::string(171, '?')));
    EXPECT_TRUE(rt::Like(as, stars + std::string(170, '?')));
}
