#pragma once
// Reading numbers typed into the debug sliders' fields: the whole text must be the number
// (surrounding spaces allowed, a leading sign allowed), in the invariant culture.
#include <string_view>

namespace convoy {

class DebugValueParse {
public:
    // "12", "-3", " 7 " parse; "3.5", "1e2", "", "12a" and out-of-range values do not.
    static bool TryParseInt(std::string_view text, int& value);
    // "0.25", "-1", "3", "1e-3" parse; "", ".", "1,5", "nan" and "inf" do not.
    static bool TryParseFloat(std::string_view text, float& value);
};

} // namespace convoy
