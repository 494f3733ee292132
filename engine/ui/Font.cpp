/*
 * Estimates glyph advances as fixed fractions of the font size, picked by kind of character.
 */
#include "engine/ui/Font.h"

namespace engine {

namespace {
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}
} // namespace

// At size 20 a space takes 5.6 pixels, 'i' 6, 'A' 13 and 'a' 11. The switch must come before the
// capital range, or 'M' and 'W' would get 0.65 and not 0.8.
float Font::GetAdvance(char32_t c, float size) const {
    if (c == ' ') return 0.28f * size;
    if (c == '\t') return 1.12f * size;
    if (IsWide(c)) return 1.0f * size;
    switch (c) {
    case 'i': case 'l': case 'j': case '.': case ',': case '!': case ':': case ';': case '\'': case '|':
        return 0.3f * size;
    case 'm': case 'w': case 'M': case 'W': return 0.8f * size;
    default: break;
    }
    if (c >= 'A' && c <= 'Z') return 0.65f * size;
    return 0.55f * size;
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = std::make_shared<Font>("Default");
    return font;
}

} // namespace engine
