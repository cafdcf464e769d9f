#pragma once
// Internal to the platform layer: wildcard patterns compiled into elements
// and matched in linear space and at most text x pattern steps. The runtime's
// Like, the database layer's LIKE and the runtime's Dir each compile their
// own pattern syntax into these elements.

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace dpx::wildcard {

// One element of a pattern. Every element but Star stands for exactly one
// character; Star for any run of characters, the empty one included.
struct Element {
    enum Kind { Star, Any, Digit, Char, Class };
    Kind kind = Char;
    char32_t c = 0;                                     // Char
    bool negate = false;                                // Class: "[!...]"
    std::vector<std::pair<char32_t, char32_t>> ranges;  // Class: characters and ranges
};

using Pattern = std::vector<Element>;

// The element of a pattern character other than a class: "*" any run, "?"
// any character, "#" a digit (where the syntax has digits), else the
// character itself.
inline Element Simple(char32_t c, bool digits = true) {
    Element e;
    if (c == U'*')
        e.kind = Element::Star;
    else if (c == U'?')
        e.kind = Element::Any;
    else if (c == U'#' && digits)
        e.kind = Element::Digit;
    else
        e.c = c;
    return e;
}

// A pattern whose every character but "[" is Simple. `bracket(pattern, i,
// out)` reads what starts with the "[" at pattern[i], appends its element
// and answers the index of the last character it took.
template <class Bracket>
Pattern Compile(std::u32string_view pattern, Bracket bracket) {
    Pattern out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == U'[')
            i = bracket(pattern, i, out);
        else
            out.push_back(Simple(pattern[i]));
    }
    return out;
}

inline bool MatchesOne(const Element& e, char32_t c) {
    switch (e.kind) {
        case Element::Any:
            return true;
        case Element::Digit:
            return c >= U'0' && c <= U'9';
        case Element::Char:
            return c == e.c;
        case Element::Class: {
            bool found = false;
            for (const auto& [lo, hi] : e.ranges)
                if (c >= lo && c <= hi) found = true;
            return found != e.negate;
        }
        case Element::Star:
            break;
    }
    return false;
}

// True when the whole text matches the whole pattern. Since every element but
// Star takes one character, a failed attempt only ever needs to go back to the
// last Star seen and let it take one character more: no attempt is repeated
// and nothing grows with the number of stars.
inline bool Matches(const Pattern& pattern, std::u32string_view text) {
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t p = 0, t = 0;
    size_t star = kNone, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == Element::Star) {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && MatchesOne(pattern[p], text[t])) {
            ++p;
            ++t;
        } else if (star != kNone) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == Element::Star) ++p;
    return p == pattern.size();
}

}  // namespace dpx::wildcard
