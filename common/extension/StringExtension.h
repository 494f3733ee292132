#pragma once
#include <string>
#include <string_view>

namespace convoy {

class StringExtension {
public:
    // A missing string counts as empty, as a save field that was never written.
    static bool IsNullOrEmpty(const std::string* value) { return value == nullptr || value->empty(); }
    static bool IsNullOrEmpty(std::string_view value) { return value.empty(); }
};

} // namespace convoy
