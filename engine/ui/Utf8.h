#pragma once
// Just enough UTF-8 for text layout and editing: walking code points and dropping the last.
#include <string>
#include <string_view>

namespace engine::utf8 {

// The code point starting at `i`, advancing `i` past it; malformed bytes read as U+FFFD.
char32_t Next(std::string_view text, std::size_t& i);
// Removes the last code point (a backspace).
void PopBack(std::string& text);
void Append(std::string& text, char32_t codePoint);

} // namespace engine::utf8
