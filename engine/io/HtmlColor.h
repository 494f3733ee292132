#pragma once
// HTML-style colour strings, as used in rich text tags and content tables: "#RGB", "#RGBA",
// "#RRGGBB", "#RRGGBBAA" or one of a fixed set of names (red, navy, orange, ...).
#include "engine/core/Color.h"

#include <string>
#include <string_view>

namespace engine {

class ColorUtility {
public:
    // Hex digits and names are case-insensitive; alpha is 1 when not given. On failure `out` is
    // set to (0, 0, 0, 0). Names use the HTML values, so "yellow" is (1, 1, 0), not Color::yellow.
    static bool TryParseHtmlString(std::string_view text, Color& out);

    // Uppercase hex without '#'; channels are clamped to [0, 1] and rounded to bytes.
    static std::string ToHtmlStringRGB(const Color& color);
    static std::string ToHtmlStringRGBA(const Color& color);
};

} // namespace engine
