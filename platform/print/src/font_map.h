#pragma once
// The fonts the system's code names, and the installed faces that stand for
// them: the Liberation faces have the metrics of Arial, Times New Roman and
// Courier New, so lines and columns keep the widths they were laid out for.

#include <string>
#include <string_view>
#include <vector>

namespace prn {

// The face for a font name (trimmed, case ignored); empty when the name is
// not one of the mapped ones.
std::string MappedFace(std::string_view name);
// The mapped names, as the system's code writes them.
const std::vector<std::string>& MappedFontNames();

}  // namespace prn
