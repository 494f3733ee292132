/*
 * Breaks a string into lines, sizes them and places them in the label's rectangle. GetLayout() is
 * the main path: it compares the current inputs with the cached ones, picks a font size, has
 * MeasureInto() break the lines, then drops those that do not fit and aligns the rest. Preferred()
 * uses the same MeasureInto() for the layout-group sizes, with its own small caches. Setters only
 * store values, because both caches notice a change by comparison. The const methods write to
 * shared mutable buffers, so one Text must not be measured from two threads at once.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

bool IsWide(const Font& font, char32_t c, float size) {
    return c > 0x2E7F && font.GetAdvance(c, size) >= size;
}

// Words, single spaces and single full-width characters: the places a line may break.
template <class Piece>
void SplitPieces(std::string_view paragraph, const Font& font, float size, std::vector<Piece>& out) {
    // Piece is a template parameter because Text::Piece is private and cannot be named here. "ab
    // 漢字" gives four pieces: "ab", the space, "漢" and "字".
    out.clear();
    bool inWord = false; // the last piece is a word that takes further narrow characters
    std::size_t i = 0;
    while (i < paragraph.size()) {
        const std::size_t start = i;
        const char32_t c = utf8::Next(paragraph, i);
        const float advance = font.GetAdvance(c, size);
        const bool space = c == ' ' || c == '\t';
        const std::string_view bytes = paragraph.substr(start, i - start);
        if (!space && !IsWide(font, c, size) && inWord) {
            out.back().text.append(bytes);
            out.back().width += advance;
            continue;
        }
        out.push_back({std::string(bytes), advance, space});
        // A full-width character leaves this false, so a narrow character after it starts a new
        // word and a line may break between them.
        inWord = !space && !IsWide(font, c, size);
    }
}

} // namespace

Text::Text() : m_Font(Font::Default()) {}

void Text::SetText(std::string text) {
    m_Text = std::move(text);
}
void Text::SetFontSize(int size) {
    m_FontSize = std::max(0, size);
}
void Text::SetFont(std::shared_ptr<Font> font) {
    // MeasureInto() dereferences m_Font without a check, so null is replaced by the default font.
    m_Font = font ? std::move(font) : Font::Default();
}
void Text::SetLineSpacing(float s) {
    m_LineSpacing = s;
}

Text::Layout Text::Measure(int size, float wrapWidth) const {
    Layout layout;
    MeasureInto(size, wrapWidth, layout);
    return layout;
}

// A wrapWidth of zero or less turns wrapping off. Positions are left at zero; GetLayout() fills
// them in.
void Text::MeasureInto(int size, float wrapWidth, Layout& layout) const {
    // Lines and their strings are overwritten in place, so re-measuring a changed number
    // keeps the buffers of the last layout.
    std::size_t used = 0;
    layout.fontSize = size;
    layout.width = 0;
    const Font& font = *m_Font;
    const float fsize = static_cast<float>(size);
    layout.lineHeight = font.GetLineHeight(fsize) * m_LineSpacing;
    const bool wrap = wrapWidth > 0;
    std::vector<Piece>& pieces = m_Pieces;
    // Ends the current line: trims its trailing blanks, takes their advance off the width, and
    // leaves text and width empty for the next line.
    auto emit = [&](std::string& text, float& width) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
            width -= font.GetAdvance(static_cast<unsigned char>(text.back()), fsize);
            text.pop_back();
        }
        layout.width = std::max(layout.width, width);
        if (used == layout.lines.size()) layout.lines.emplace_back();
        Line& line = layout.lines[used++];
        // Copied rather than moved, so that both the line and the scratch string keep their
        // buffers.
        line.text.assign(text);
        line.width = std::max(0.0f, width);
        line.topLeft = {};
        text.clear();
        width = 0;
    };
    std::string_view rest = m_Text;
    for (;;) {
        // Each '\n' ends a paragraph, and what follows it is one more, even if empty: "a\n" gives
        // two lines and an empty text gives one.
        const std::size_t nl = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, nl);
        std::string& line = m_LineScratch;
        line.clear();
        float width = 0;
        if (!wrap) {
            std::size_t i = 0;
            while (i < paragraph.size())
                width += font.GetAdvance(utf8::Next(paragraph, i), fsize);
            line.assign(paragraph);
            emit(line, width);
        } else {
            SplitPieces(paragraph, font, fsize, pieces);
            for (Piece& p : pieces) {
                // Blanks never cause a break. At the start of a wrapped line they are dropped, and
                // at its end emit() trims them.
                if (p.space) {
                    if (!line.empty()) {
                        line += p.text;
                        width += p.width;
                    }
                    continue;
                }
                // The small tolerance absorbs float rounding in the summed advances. With
                // wrapWidth 100 and 60 already used, a piece of 40 stays and one of 45 moves to
                // the next line.
                if (!line.empty() && width + p.width > wrapWidth + 1e-3f) emit(line, width);
                if (line.empty() && p.width > wrapWidth + 1e-3f) {
                    // A word wider than the line breaks between characters.
                    std::size_t i = 0;
                    while (i < p.text.size()) {
                        const std::size_t start = i;
                        const float advance = font.GetAdvance(utf8::Next(p.text, i), fsize);
                        // The check for an empty line puts at least one character on each line,
                        // however narrow the width. Five characters of 10 in a width of 25 break
                        // as 2, 2 and 1, and the last line stays open for the next piece.
                        if (!line.empty() && width + advance > wrapWidth + 1e-3f) emit(line, width);
                        line.append(p.text, start, i - start);
                        width += advance;
                    }
                    continue;
                }
                line += p.text;
                width += p.width;
            }
            emit(line, width);
        }
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    // Drops lines left over from a longer earlier layout.
    layout.lines.resize(used);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
}

// The result refers to m_Cache, so a later call after a change overwrites it.
const Text::Layout& Text::GetLayout() const {
    const Rect r = rectTransform().rect();
    // Compared field by field: building a key would copy the text on every call.
    CacheKey key{m_FontSize,
                 resizeTextMinSize,
                 resizeTextMaxSize,
                 resizeTextForBestFit,
                 horizontalOverflow == HorizontalWrapMode::Wrap,
                 verticalOverflow == VerticalWrapMode::Truncate,
                 r,
                 m_LineSpacing,
                 m_Alignment,
                 m_Font.get()};
    if (m_CacheValid && key == m_CacheKey && m_CacheText == m_Text) return m_Cache;
    // Zero would mean no wrapping to MeasureInto(), so an empty rectangle gets a tiny positive
    // width instead.
    const float wrapWidth = key.wrap ? std::max(r.width, 1e-3f) : 0.0f;
    int size = m_FontSize;
    if (resizeTextForBestFit) {
        auto fits = [&](int s) {
            MeasureInto(s, wrapWidth, m_Scratch);
            return m_Scratch.height <= r.height + 1e-3f && (key.wrap || m_Scratch.width <= r.width + 1e-3f);
        };
        // Binary search, which relies on a smaller size fitting whenever a larger one does. For 10
        // to 40 it tries 25 first, then 33 if that fits or 17 if not. If no size fits, the minimum
        // is used.
        int lo = std::max(0, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        size = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    Layout& layout = m_Cache;
    // Measured again because m_Scratch holds the last size tried, which need not be the one
    // chosen.
    MeasureInto(size, wrapWidth, layout);
    // Keeps whole lines only: with a line height of 20 and a rectangle 50 high, two lines stay and
    // the height becomes 40. This comes before alignment, which needs the final height.
    if (key.truncate) {
        std::size_t keep = 0;
        while (keep < layout.lines.size() &&
               layout.lineHeight * static_cast<float>(keep + 1) <= r.height + 1e-3f)
            ++keep;
        layout.lines.resize(keep);
        layout.height = layout.lineHeight * static_cast<float>(keep);
    }
    const float hf = HorizontalFraction(m_Alignment), vf = VerticalFractionFromTop(m_Alignment);
    // y grows upwards, so the lines step down from yMax. With 60 units to spare, a fraction of 0.5
    // starts the block 30 below the top edge.
    const float top = r.yMax() - (r.height - layout.height) * vf;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Line& line = layout.lines[i];
        line.topLeft = {r.xMin() + (r.width - line.width) * hf,
                        top - layout.lineHeight * static_cast<float>(i)};
    }
    m_CacheKey = key;
    m_CacheText = m_Text;
    m_CacheValid = true;
    return m_Cache;
}

// p must be one of the two member records, since the return picks width or height by its address.
// Two records are kept because the two queries use different wrap widths and would evict each
// other. The size is m_FontSize, not the best-fit one.
float Text::Preferred(Preference& p, float wrapWidth) const {
    // Layout groups ask every frame; the text only changes now and then.
    if (!p.valid || p.fontSize != m_FontSize || p.wrapWidth != wrapWidth || p.lineSpacing != m_LineSpacing ||
        p.font != m_Font.get() || p.text != m_Text) {
        MeasureInto(m_FontSize, wrapWidth, m_Scratch);
        p.valid = true;
        p.fontSize = m_FontSize;
        p.wrapWidth = wrapWidth;
        p.lineSpacing = m_LineSpacing;
        p.font = m_Font.get();
        p.text = m_Text;
        p.width = m_Scratch.width;
        p.height = m_Scratch.height;
    }
    return &p == &m_PreferredWidth ? p.width : p.height;
}

float Text::preferredWidth() const {
    return Preferred(m_PreferredWidth, 0);
}

// Depends on the rectangle's current width when wrapping, so the width has to be settled before
// the height is asked for.
float Text::preferredHeight() const {
    const float wrapWidth =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(rectTransform().rect().width, 1e-3f) : 0;
    return Preferred(m_PreferredHeight, wrapWidth);
}

} // namespace engine
