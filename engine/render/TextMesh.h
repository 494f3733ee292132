#pragma once
// A text label in the world (multiplier labels, gate numbers). The text is UTF-8; lines break
// at '\n'. Its size: one line is characterSize * fontSize / 10 world units high (fontSize 0
// means the font's own size, 10), so characterSize 1 at the default size gives 1-unit lines.
// The backend lays glyphs out from its font atlas; the width estimate here (0.6 em per
// character) serves bounds and culling only.
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/TextAnchor.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class TextMesh : public Renderer {
public:
    static constexpr int kDefaultFontSize = 10;

    TextMesh();

    const std::string& text() const { return m_Text; }
    // Unchanged text costs nothing, so labels may set it every frame.
    void SetText(std::string_view text);
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    float characterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    TextAnchor anchor() const { return m_Anchor; }
    void SetAnchor(TextAnchor anchor) { m_Anchor = anchor; }
    TextAlignment alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }
    FontStyle fontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { m_FontStyle = style; }
    Color color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    const std::string& font() const { return m_Font; }
    void SetFont(std::string font) { m_Font = std::move(font); }

    // World height of one line at scale 1.
    float lineHeight() const;
    int lineCount() const;
    // Estimated local size of the whole text, and the offset of its lower left corner from the
    // object's origin given the anchor.
    Vector2 EstimatedSize() const;
    Vector2 AnchorOffset() const;

    Bounds bounds() const override;
    void CollectDraws(DrawList& list, const RenderView& view) const override;

private:
    std::string m_Text;
    int m_FontSize = 0;
    float m_CharacterSize = 1;
    float m_LineSpacing = 1;
    TextAnchor m_Anchor = TextAnchor::UpperLeft;
    TextAlignment m_Alignment = TextAlignment::Left;
    FontStyle m_FontStyle = FontStyle::Normal;
    Color m_Color = Color::white;
    std::string m_Font;
};

} // namespace engine
