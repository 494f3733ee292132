/*
 * Converts between colour text and float channels by way of bytes from 0 to 255. Parsing splits on
 * a leading '#': with it the rest must be hex digits, without it the whole text is looked up in a
 * fixed name table. Formatting runs the other way, clamping and rounding each channel before
 * emitting two digits, and the RGBA form extends the RGB one.
 */
#include "engine/io/HtmlColor.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Names must be lowercase here, since the lookup folds only the caller's text. Values are packed
// as 0xRRGGBB; grey/gray, cyan/aqua and fuchsia/magenta are pairs with equal values.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x00008B},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds ASCII letters of `a` only, so `b` must already be lowercase. The result does not depend on
// the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

float FromByte(int byte) {
    return static_cast<float>(byte) / 255.0f;
}

// Rounds to nearest, halves upward: 0.5 gives 127.5, then 128, written as "80". The range checks
// come first so that lround sees only values between 0 and 1.
int ToByte(float channel) {
    if (!(channel > 0.0f)) return 0; // also catches NaN
    if (channel >= 1.0f) return 255;
    return static_cast<int>(std::lround(channel * 255.0f));
}

void AppendHexByte(std::string& out, int byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[(byte >> 4) & 0xF]);
    out.push_back(kDigits[byte & 0xF]);
}

// Leaves `out` alone on failure; the caller sets the fallback colour. For "F80" the digits 15, 8
// and 0 times 17 give 255, 136 and 0.
bool ParseHex(std::string_view digits, Color& out) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255 and is overwritten only when the text has a fourth channel.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t c = 0; c < channels; ++c) {
        int byte = 0;
        if (shortForm) {
            const int d = HexDigit(digits[c]);
            if (d < 0) return false;
            byte = d * 17; // "F" means "FF"
        } else {
            const int hi = HexDigit(digits[2 * c]);
            const int lo = HexDigit(digits[2 * c + 1]);
            if (hi < 0 || lo < 0) return false;
            byte = hi * 16 + lo;
        }
        bytes[c] = byte;
    }
    out = Color(FromByte(bytes[0]), FromByte(bytes[1]), FromByte(bytes[2]), FromByte(bytes[3]));
    return true;
}

} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        // Bad hex falls through to the failure colour below without trying the names.
        if (ParseHex(text.substr(1), out)) return true;
    } else {
        for (const NamedColor& named : kNamedColors) {
            if (!EqualsIgnoreCase(text, named.name)) continue;
            out = Color(FromByte(static_cast<int>((named.rgb >> 16) & 0xFF)),
                        FromByte(static_cast<int>((named.rgb >> 8) & 0xFF)),
                        FromByte(static_cast<int>(named.rgb & 0xFF)), 1.0f);
            return true;
        }
    }
    out = Color(0, 0, 0, 0);
    return false;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    std::string out;
    out.reserve(6);
    AppendHexByte(out, ToByte(color.r));
    AppendHexByte(out, ToByte(color.g));
    AppendHexByte(out, ToByte(color.b));
    return out;
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    std::string out = ToHtmlStringRGB(color);
    AppendHexByte(out, ToByte(color.a));
    return out;
}

} // namespace engine
