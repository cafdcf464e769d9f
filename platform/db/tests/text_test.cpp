/*
 * Pins down how the db layer compares, matches and writes text. Most tests walk a table of cases
 * and hand each row to one function, with the row's own text shown when it fails. The comparison
 * is also held against rt::FoldKey, so the two must agree on which texts are equal. Only the test
 * with many stars opens a scratch database, to check that LIKE inside SQL answers as db::LikeText
 * does.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "db/db.h"
#include "db_fixture.h"
#include "rt/text.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, so the tests rely on its sign and not its size: 5
// gives 1 - 0 = 1, -3 gives 0 - 1 = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(TextCollation, ComparesWithoutCaseOverLatin1) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Ñ is a letter of its own after N: "ñu" follows "nz", though U comes before Z. An accent on a
    // vowel decides only when the letters are otherwise alike: "árbol" follows "arbol" but
    // precedes "arca", because B before C settles it first.
    const Case cases[] = {
        {"peña", "PEÑA", 0},
        {"Ábaco", "ábaco", 0},
        {"ÇÜÉ", "çüé", 0},
        {"abc", "ABD", -1},
        {"pena", "peña", -1},
        {"peña", "perez", -1},
        {"ñu", "nz", 1},
        {"ñu", "oa", -1},
        {"árbol", "arbol", 1},
        {"árbol", "arca", -1},
        {"", "a", -1},
        {"ab", "a", 1},
        {"Zamora", "ávila", 1},
        {"IBAÑEZ", "ibañez", 0},
        {"1", "A", -1},
        {"a b", "ab", -1},
        // Texts that begin alike, up to a cut inside a character's bytes.
        {"aé", "aè", 1},
        {"aéb", "aèa", 1},
        {"añ", "añ", 0},
        {"Declaración 1", "Declaración 2", -1},
        {"12345678Z", "12345678z", 0},
        {"123456789012345678A", "123456789012345678b", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Sign(db::CompareText(c.a, c.b)), c.expected);
        // Swapping the arguments must flip the sign; std::sort needs an ordering that is
        // consistent in this way.
        EXPECT_EQ(Sign(db::CompareText(c.b, c.a)), -c.expected);
        // Texts compare equal exactly when their folded keys are equal: "peña" and "PEÑA" share
        // one key, "pena" and "peña" have two.
        EXPECT_EQ(db::CompareText(c.a, c.b) == 0, rt::FoldKey(c.a) == rt::FoldKey(c.b));
    }
}

TEST(TextCollation, SortsSpanishWordsAsExpected) {
    std::vector<std::string> words = {"Ñandú", "nube", "Oso", "ábaco", "Zorro", "acero", "niño", "NINO"};
    // Turns the three-way result into the strict "less than" std::sort requires; <= 0 would break
    // its precondition. No two of the words compare equal, so the unstable sort still has a single
    // possible result.
    std::sort(words.begin(), words.end(), [](auto& a, auto& b) { return db::CompareText(a, b) < 0; });
    const std::vector<std::string> expected = {"ábaco", "acero", "NINO", "niño",
                                               "nube",  "Ñandú", "Oso",  "Zorro"};
    EXPECT_EQ(words, expected);
}

TEST(TextLike, JetWildcardsIgnoringCase) {
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    };
    // The pattern must cover the whole text, so "ab" does not match "abc". % and _ stand for
    // themselves. Inside brackets, a ] placed first and a - placed last are plain characters, and
    // a [ that is never closed matches itself.
    const Case cases[] = {
        {"PEÑA", "pe*", true},    {"peña", "*ÑA", true},     {"peña", "pe?a", true},
        {"pena", "peña", false},  {"B12", "B##", true},      {"B1X", "B##", false},
        {"abc", "[a-c]bc", true}, {"dbc", "[!a-c]bc", true}, {"abc", "[!a-c]bc", false},
        {"a*c", "a[*]c", true},   {"abc", "abc*", true},     {"abc", "ab", false},
        {"", "*", true},          {"100%", "100%", true},    {"1005", "100%", false},
        {"a_c", "a_c", true},     {"abc", "a_c", false},     {"]", "[]]", true},
        {"a", "[]a]", true},      {"a[b", "a[b", true},      {"-", "[a-]", true},
        {"b", "[a-]", false},     {"abab", "*AB", true},     {"aXbXc", "*x*x*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
        EXPECT_EQ(db::LikeText(c.text, c.pattern), c.expected);
    }
}

// A user's value used as the pattern: many stars against a long text take
// as many steps as text and pattern have characters, also through SQL.
TEST(TextLike, ManyStarsDoNotBacktrack) {
    // With no B in the text, a matcher that backtracks would try the ways of spreading 30 letters
    // over 200 before failing. Adding "B" makes the same pattern match.
    const std::string as(200, 'a');
    std::string stars;
    for (int i = 0; i < 30; ++i) stars += "*a";
    EXPECT_FALSE(db::LikeText(as, stars + "*b"));
    EXPECT_TRUE(db::LikeText(as + "B", stars + "*b"));
    const dbtest::ScratchDb scratch("CREATE TABLE [T] ([V] TEXT(255));\nINSERT INTO [T] VALUES ('" + as +
                                    "');");
    auto d = scratch.Open();
    EXPECT_EQ(dbtest::Column(*d, "SELECT [V] FROM [T] WHERE [V] LIKE ?", {rt::Variant(stars + "*b")}),
              std::vector<std::string>{});
    // Finding the row here shows that the empty result above came from the pattern and not from an
    // empty table.
    EXPECT_EQ(dbtest::Column(*d, "SELECT COUNT(*) FROM [T] WHERE [V] LIKE ?", {rt::Variant(stars + "*")}),
              std::vector<std::string>{"1"});
}

TEST(TextForm, ValuesAsRowsAreReadIntoTexts) {
    struct Case {
        rt::Variant value;
        const char* expected;
    };
    // Doubles are rounded to 15 significant digits and written without an exponent: 0.1 + 0.2,
    // stored as 0.30000000000000004, gives "0.3". A date at midnight shows no time.
    const Case cases[] = {
        {rt::Null, ""},
        {rt::Variant(), ""},
        {rt::Variant("  texto "), "  texto "},
        {rt::Variant(int32_t{-120}), "-120"},
        {rt::Variant(int16_t{7}), "7"},
        {rt::Variant(uint8_t{255}), "255"},
        {rt::Variant(1234.5), "1234.5"},
        {rt::Variant(-0.25), "-0.25"},
        {rt::Variant(1e-7), "0.0000001"},
        {rt::Variant(1e20), "100000000000000000000"},
        {rt::Variant(123456789012345.0), "123456789012345"},
        {rt::Variant(0.1 + 0.2), "0.3"},
        {rt::Variant(2.0 / 3.0), "0.666666666666667"},
        {rt::Variant(0.0), "0"},
        {rt::Variant(0.1f), "0.1"},
        {rt::Variant(rt::Cur("1234.5")), "1234.5"},
        {rt::Variant(rt::Cur("-0.07")), "-0.07"},
        {rt::Variant(rt::Date::FromParts(2004, 3, 15)), "2004-03-15"},
        {rt::Variant(
             rt::Date(rt::Date::FromParts(2004, 3, 15).serial() + rt::Date::FromTime(9, 5, 7).serial())),
         "2004-03-15 09:05:07"},
        {rt::Variant(true), "S"},
        {rt::Variant(false), "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(db::TextForm(c.value), c.expected);
    }
}

TEST(TextForm, RealsWithTheSignificantDigitsAsked) {
    EXPECT_EQ(db::RealText(3.14159265358979, 7), "3.141593");
    EXPECT_EQ(db::RealText(-1.5e-12), "-0.0000000000015");
    // Doubles near this value lie 0.125 apart, so the literal is already 1e15; its sixteen digits
    // are written out in full.
    EXPECT_EQ(db::RealText(9.99999999999999999e14), "1000000000000000");
}

TEST(ErrorTexts, NumbersAloneHaveTheirSpanishText) {
    // The runtime's text where it has one, the layer's own otherwise.
    EXPECT_EQ(db::ErrorText(3022), rt::ErrorDescription(3022));
    EXPECT_EQ(db::ErrorText(53), rt::ErrorDescription(53));
    // Compared with a literal, so a change of this wording must be made here too; the two checks
    // above follow the runtime's text by themselves.
    EXPECT_EQ(db::ErrorText(3163),
              "El campo es demasiado pequeño para aceptar la cantidad de datos que intenta agregar. Intente "
              "insertar o pegar menos datos.");
}

}  // namespace

TEST(SqlText, NumberLiteralsAreOnlyPlainNumbers) {
    struct Case {
        const char* text;
        bool literal;
    };
    // Accepted are an optional minus, digits, and a point only with digits on both sides; blanks,
    // exponents, hexadecimal and decimal commas are refused.
    const Case cases[] = {{"12", true},   {"-0.5", true}, {"1234.50", true},   {"", false},
                          {"-", false},   {"1.", false},  {".5", false},       {"1,5", false},
                          {"1e5", false}, {" 1", false},  {"1 OR 1=1", false}, {"0x1F", false}};
    for (const auto& c : cases) EXPECT_EQ(db::IsNumberLiteral(c.text), c.literal) << c.text;
}
