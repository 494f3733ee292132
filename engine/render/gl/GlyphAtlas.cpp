/*
 * Bakes a TrueType file into one square texture and answers glyph and line-width queries from the
 * metrics kept beside it. Load packs a fixed set of code point ranges with stb_truetype, turns
 * each packed box into a y-up quad with bottom-up texture coordinates, and hands out an atlas only
 * when all of that has worked. Find serves lookups from the resulting map, and LineWidth adds up
 * advances through Find, so a measured line counts the same fallback marks that a lookup returns.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/ui/Utf8.h"

namespace engine::gl {

namespace {
constexpr int kAtlasSize = 1024;
constexpr float kBakedSize = 48.0f;

// Latin, Greek and Cyrillic text, the symbols the HUD and labels use, arrows and stars for
// badges, and the replacement mark that stands in for everything else.
struct Range {
    // A range runs from first to first + count - 1: {0x20, 0x5F} ends at 0x7E, just short of the
    // controls.
    int first;
    int count;
};
constexpr Range kRanges[] = {{0x20, 0x5F},   {0xA0, 0x60},   {0x370, 0x90},  {0x400, 0x100}, {0x2010, 0x18},
                             {0x2190, 0x04}, {0x2605, 0x02}, {0x2713, 0x02}, {0xFFFD, 0x01}};

// Characters that take no room in any font: controls, and the zero-width format marks and
// variation selectors that text pasted from elsewhere carries.
bool Invisible(char32_t c) {
    // Find asks this only after its map lookup has missed, so a baked character is not affected by
    // these ranges.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF;
}
} // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& fontPath, std::string& error) {
    std::ifstream in(fontPath, std::ios::binary);
    if (!in) {
        error = "cannot open font file '" + fontPath + "'";
        return nullptr;
    }
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // The empty test comes first so that stb does not read a header from a buffer with no bytes.
    if (file.empty() || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        error = "'" + fontPath + "' is not a TrueType font";
        return nullptr;
    }

    std::vector<unsigned char> alpha(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows. The 2 pixels of padding keep bilinear sampling at a
    // glyph's edge from picking up its neighbour.
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error = "cannot start packing glyphs";
        return nullptr;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    constexpr std::size_t kRangeCount = std::size(kRanges);
    std::vector<std::vector<stbtt_packedchar>> packed(kRangeCount);
    std::vector<stbtt_pack_range> ranges(kRangeCount);
    for (std::size_t i = 0; i < kRangeCount; ++i) {
        packed[i].resize(static_cast<std::size_t>(kRanges[i].count));
        // Clearing the range leaves its explicit code point list null, which makes stb use the
        // first code point and the count. The pointer to packed[i] stays good because neither
        // vector is resized after this.
        ranges[i] = {};
        ranges[i].font_size = kBakedSize;
        ranges[i].first_unicode_codepoint_in_range = kRanges[i].first;
        ranges[i].num_chars = kRanges[i].count;
        ranges[i].chardata_for_range = packed[i].data();
    }
    const int ok = stbtt_PackFontRanges(&pack, file.data(), 0, ranges.data(), static_cast<int>(kRangeCount));
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = "the glyphs of '" + fontPath + "' do not fit the atlas";
        return nullptr;
    }

    auto atlas = std::make_unique<GlyphAtlas>();
    atlas->m_BakedSize = kBakedSize;
    int ascent = 0, descent = 0, gap = 0;
    // Metrics come in font units. The scale makes ascent minus descent equal the baked size: 1600
    // and -400 units give 48 / 2000 = 0.024, so 38.4 and -9.6 pixels.
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    atlas->m_Ascent = static_cast<float>(ascent) * scale;
    atlas->m_Descent = static_cast<float>(descent) * scale;

    const float inv = 1.0f / static_cast<float>(kAtlasSize);
    for (std::size_t r = 0; r < kRangeCount; ++r) {
        for (int i = 0; i < kRanges[r].count; ++i) {
            const char32_t cp = static_cast<char32_t>(kRanges[r].first + i);
            // Code points the font lacks stay out of the map, so Find can substitute the fallback.
            // The space is kept regardless, because its advance is needed even without a shape.
            if (cp != U' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
            const stbtt_packedchar& p = packed[r][static_cast<std::size_t>(i)];
            Glyph g;
            g.x0 = p.xoff;
            g.x1 = p.xoff2;
            // stb counts y downwards from the baseline; the engine's y points up.
            g.y0 = -p.yoff2;
            // With yoff = -30 and yoff2 = 5 the quad runs from y0 = -5 to y1 = 30.
            g.y1 = -p.yoff;
            // Row 0 of an engine texture is the bottom row, so atlas row y maps to v = 1 - y.
            g.u0 = static_cast<float>(p.x0) * inv;
            g.u1 = static_cast<float>(p.x1) * inv;
            // The box's lower edge, p.y1, gives the smaller v: rows 0 to 512 become v0 = 0.5 and
            // v1 = 1.
            g.v0 = 1.0f - static_cast<float>(p.y1) * inv;
            g.v1 = 1.0f - static_cast<float>(p.y0) * inv;
            g.advance = p.xadvance;
            atlas->m_Glyphs.emplace(cp, g);
        }
    }

    auto texture = std::make_shared<Texture>(kAtlasSize, kAtlasSize, "GlyphAtlas");
    // Rows are copied in reverse to match those v values: texture row 0 takes alpha row 1023.
    std::vector<Color32> pixels(alpha.size());
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            pixels[static_cast<std::size_t>(y) * kAtlasSize + static_cast<std::size_t>(x)] =
                Color32(255, 255, 255,
                        alpha[static_cast<std::size_t>(kAtlasSize - 1 - y) * kAtlasSize +
                              static_cast<std::size_t>(x)]);
    texture->SetPixels(pixels);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    texture->SetFilterMode(FilterMode::Bilinear);
    atlas->m_Texture = std::move(texture);
    // The first of these two that was baked wins. With neither, Find returns null for every code
    // point missing from the map.
    for (char32_t fallback : {U'\uFFFD', U'?'})
        if (const auto it = atlas->m_Glyphs.find(fallback); it != atlas->m_Glyphs.end()) {
            atlas->m_Fallback = it->second;
            atlas->m_HasFallback = true;
            break;
        }
    return atlas;
}

const Glyph* GlyphAtlas::Find(char32_t codePoint) const {
    const auto it = m_Glyphs.find(codePoint);
    if (it != m_Glyphs.end()) return &it->second;
    return m_HasFallback && !Invisible(codePoint) ? &m_Fallback : nullptr;
}

bool GlyphAtlas::Has(char32_t codePoint) const {
    return m_Glyphs.count(codePoint) != 0;
}

float GlyphAtlas::LineWidth(std::string_view utf8) const {
    // The loop has no step of its own and relies on utf8::Next to move i forward. A newline is
    // invisible, so it adds no width.
    float width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (const Glyph* g = Find(utf8::Next(utf8, i))) width += g->advance;
    }
    return width;
}

std::string FindFontFile(const std::vector<std::string>& candidates) {
    // With the error code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    for (const auto& c : candidates)
        if (!c.empty() && std::filesystem::is_regular_file(c, ec)) return c;
    return {};
}

} // namespace engine::gl
