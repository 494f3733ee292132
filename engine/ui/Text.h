#pragma once
// A UI text label. Lays its text out in its rectangle: lines break at '\n' and, with
// wrapping, between words (and between full-width characters); alignment places the
// block. Best fit picks the largest whole font size in [min, max] at which the text fits
// the rectangle. The layout is cached and is what a renderer draws.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Font;

class Text : public MaskableGraphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    struct Line {
        std::string text;
        float width = 0;
        Vector2 topLeft; // in the rectangle's local space
    };
    struct Layout {
        int fontSize = 0;
        float lineHeight = 0;
        float width = 0;  // widest line
        float height = 0; // all lines
        std::vector<Line> lines;
    };

    Text();

    const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    const std::shared_ptr<Font>& font() const { return m_Font; }
    void SetFont(std::shared_ptr<Font> font);
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a) { m_Alignment = a; }
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The size the text is drawn at (best fit applied).
    int resolvedFontSize() const { return GetLayout().fontSize; }
    // The text laid out in the current rectangle; lines beyond the rectangle are dropped
    // when the vertical overflow truncates.
    const Layout& GetLayout() const;
    // Unconstrained line widths at a size (no wrapping), for measuring.
    Layout Measure(int fontSize, float wrapWidth) const;
    // The same into `out`, reusing its buffers.
    void MeasureInto(int fontSize, float wrapWidth, Layout& out) const;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    std::string m_Text;
    int m_FontSize = 14;
    std::shared_ptr<Font> m_Font;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_LineSpacing = 1;

    struct CacheKey {
        int fontSize = -1, minSize = 0, maxSize = 0;
        bool bestFit = false, wrap = false, truncate = false;
        Rect rect;
        float lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        const Font* font = nullptr;
        bool operator==(const CacheKey&) const = default;
    };
    struct Piece {
        std::string text;
        float width = 0;
        bool space = false;
    };
    struct Preference {
        bool valid = false;
        int fontSize = 0;
        float wrapWidth = 0, lineSpacing = 0;
        const Font* font = nullptr;
        std::string text;
        float width = 0, height = 0;
    };
    float Preferred(Preference& p, float wrapWidth) const;

    mutable bool m_CacheValid = false;
    mutable CacheKey m_CacheKey;
    mutable std::string m_CacheText;
    mutable Layout m_Cache;
    // Scratch buffers of measuring, kept for their capacity.
    mutable Layout m_Scratch;
    mutable std::vector<Piece> m_Pieces;
    mutable std::string m_LineScratch;
    mutable Preference m_PreferredWidth, m_PreferredHeight;
};

} // namespace engine
