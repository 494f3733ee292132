#pragma once
// Glyph metrics for UI text. The built-in font estimates advances from the kind of
// character (narrow punctuation, Latin letters, full-width East Asian characters), which
// is enough for layout and best fit without font files; a backend with a real glyph atlas
// supplies a subclass with measured metrics.
#include <memory>
#include <string>

namespace engine {

class Font {
public:
    explicit Font(std::string name = "Default") : m_Name(std::move(name)) {}
    virtual ~Font() = default;

    const std::string& name() const { return m_Name; }
    // Horizontal advance of a code point at a font size in pixels.
    virtual float GetAdvance(char32_t codePoint, float size) const;
    // Baseline to baseline at line spacing 1.
    virtual float GetLineHeight(float size) const { return size * 1.15f; }

    static const std::shared_ptr<Font>& Default();

private:
    std::string m_Name;
};

} // namespace engine
