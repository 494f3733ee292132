/*
 * Turns typed text into a number by trimming it, dropping one plus sign and requiring from_chars
 * to consume all the rest. On failure the caller's value is left untouched.
 */
#include "game/debug/DebugValueParse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace convoy {

namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a '-' but not a '+'.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars rejects it; a lone "+" also
    // stays and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

} // namespace

bool DebugValueParse::TryParseInt(std::string_view text, int& value) {
    text = DropPlus(Trim(text));
    if (text.empty()) return false;
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // For "3.5" from_chars reads 3 and stops at the dot, so the end check is what rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool DebugValueParse::TryParseFloat(std::string_view text, float& value) {
    text = DropPlus(Trim(text));
    if (text.empty()) return false;
    float parsed = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    // from_chars accepts "nan" and "inf" as valid text, hence the extra finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

} // namespace convoy
