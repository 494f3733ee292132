#pragma once
// One texture holding every glyph the game draws, baked once from a TrueType file, and the
// metrics to lay text out with it. World text and UI text both draw from it, so all text of
// a frame batches into few draw calls. Code points the font lacks (or that were not baked)
// draw as the replacement mark, so missing text shows; controls and zero-width marks draw as
// nothing.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::gl {

struct Glyph {
    // Quad corners relative to the pen on the baseline, in atlas pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Texture coordinates of those corners.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

class GlyphAtlas {
public:
    // Bakes the font file; on failure returns null and says why in `error`.
    static std::unique_ptr<GlyphAtlas> Load(const std::string& fontPath, std::string& error);

    // The pixel size glyphs were baked at; layouts scale from it.
    float bakedSize() const { return m_BakedSize; }
    float ascent() const { return m_Ascent; }   // above the baseline, atlas pixels
    float descent() const { return m_Descent; } // below it (negative)
    // The code point's glyph, the replacement mark's for one not baked, null for an invisible one.
    const Glyph* Find(char32_t codePoint) const;
    // Whether the code point has a glyph of its own.
    bool Has(char32_t codePoint) const;
    // Width of one line of UTF-8 text at the baked size.
    float LineWidth(std::string_view utf8) const;
    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    std::size_t glyphCount() const { return m_Glyphs.size(); }

private:
    float m_BakedSize = 0;
    float m_Ascent = 0;
    float m_Descent = 0;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    Glyph m_Fallback;
    bool m_HasFallback = false;
    std::shared_ptr<Texture> m_Texture;
};

// Where the bundled font is looked for: `candidates` in order; the first that exists wins.
// Empty when none does.
std::string FindFontFile(const std::vector<std::string>& candidates);

} // namespace engine::gl
