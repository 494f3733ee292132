/*
 * Estimates the size of a text block without font metrics, places it by its anchor, and emits one
 * draw command for it. Measure counts lines and characters, EstimatedSize scales them by the line
 * height, and AnchorOffset and bounds() build on that. Nothing is cached, so each query walks the
 * text again.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Assumed width of every character as a share of the line height; real glyphs may be wider or
// narrower.
constexpr float kAdvancePerEm = 0.6f;

const std::shared_ptr<Material>& DefaultTextMaterial() {
    static const std::shared_ptr<Material> material = Material::Create("Text/Default", "Font Material");
    return material;
}

// Code points of the longest line, and the number of lines.
void Measure(const std::string& text, int& longest, int& lines) {
    longest = 0;
    lines = 1;
    int current = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            longest = std::max(longest, current);
            current = 0;
            ++lines;
        } else if ((ch & 0xC0) != 0x80) { // not a UTF-8 continuation byte
            ++current;
        }
    }
    // The last line has no newline to close it, so it is counted here: "ab\nabc" gives longest 3
    // and 2 lines. Empty text gives 0 and 1.
    longest = std::max(longest, current);
}
} // namespace

TextMesh::TextMesh() { SetSharedMaterial(DefaultTextMaterial()); }

void TextMesh::SetText(std::string_view text) {
    // Setting the same text again costs only a comparison.
    if (m_Text != text) m_Text.assign(text);
}

float TextMesh::lineHeight() const {
    const int size = m_FontSize > 0 ? m_FontSize : kDefaultFontSize;
    // Character size 1 at font size 20 gives a line height of 2.
    return m_CharacterSize * static_cast<float>(size) / 10.0f;
}

int TextMesh::lineCount() const {
    int longest = 0, lines = 0;
    Measure(m_Text, longest, lines);
    return lines;
}

Vector2 TextMesh::EstimatedSize() const {
    int longest = 0, lines = 0;
    Measure(m_Text, longest, lines);
    const float line = lineHeight();
    // The first line counts in full and each further one adds a spaced line. Five characters at
    // most, three lines, line height 2 and spacing 0.5 give 6 by 4.
    return {static_cast<float>(longest) * kAdvancePerEm * line,
            line * (1.0f + static_cast<float>(lines - 1) * m_LineSpacing)};
}

Vector2 TextMesh::AnchorOffset() const {
    const Vector2 size = EstimatedSize();
    const int a = static_cast<int>(m_Anchor);
    const int column = a % 3; // left, centre, right
    const int row = a / 3;    // upper, middle, lower
    // This is the lower left corner of the block relative to the origin. Anchor value 0 gives (0,
    // -height), so the text hangs below the origin; 4 gives minus half of both; 8 gives (-width,
    // 0). It depends on the anchor values running row by row.
    return {-size.x * 0.5f * static_cast<float>(column), -size.y * (1.0f - 0.5f * static_cast<float>(row))};
}

Bounds TextMesh::bounds() const {
    const Vector2 size = EstimatedSize();
    const Vector2 offset = AnchorOffset();
    const Bounds local(Vector3{offset.x + size.x * 0.5f, offset.y + size.y * 0.5f, 0}, Vector3{size.x, size.y, 0});
    return TransformBounds(local, transform().localToWorldMatrix());
}

void TextMesh::CollectDraws(DrawList& list, const RenderView& view) const {
    if (m_Text.empty()) return;
    const auto& material = sharedMaterial();
    if (!Material::IsAlive(material)) return;
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.renderer = this;
    c.material = material.get();
    c.propertyBlock = EffectivePropertyBlock(0);
    c.world = transform().localToWorldMatrix();
    c.color = m_Color;
    c.renderQueue = material->renderQueue();
    c.sortingOrder = sortingOrder();
    // Depth is the distance along the camera's forward axis, not the straight-line distance, and
    // is negative behind the camera.
    c.viewDepth = Vector3::Dot(bounds().center - view.position, view.forward);
    list.Add(c);
}

} // namespace engine
