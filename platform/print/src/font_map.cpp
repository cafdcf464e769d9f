/*
 * Looks up the Liberation face that replaces a requested font name. One constant table, built on
 * first use, serves both the lookup and the list of names, so an entry added there reaches both.
 */
#include "font_map.h"

#include <utility>

#include "rt/strings.h"
#include "rt/text.h"

namespace prn {

namespace {

const std::vector<std::pair<std::string, std::string>>& Map() {
    static const std::vector<std::pair<std::string, std::string>> map = {
        {"Courier New", "Liberation Mono"},     {"Courier", "Liberation Mono"},
        {"Arial", "Liberation Sans"},           {"MS Sans Serif", "Liberation Sans"},
        {"Small Fonts", "Liberation Sans"},     {"Times New Roman", "Liberation Serif"},
    };
    return map;
}

}  // namespace

std::string MappedFace(std::string_view name) {
    const std::string wanted = rt::Trim(name);
    for (const auto& [font, face] : Map())
        if (rt::EqualsNoCase(font, wanted)) return face;
    // An empty string means no match; callers must handle it.
    return {};
}

const std::vector<std::string>& MappedFontNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Keeps the table's order.
        for (const auto& entry : Map()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

}  // namespace prn
