/*
 * Works out how much room an image asks of layout and which part of its rectangle the sprite
 * covers. Sprites are measured in pixels and layout in canvas units, so native, minimum and
 * preferred sizes are all divided by pixelsPerUnit. Without a sprite the image asks for no room
 * and covers its whole rectangle.
 */
#include "engine/ui/Image.h"

#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { m_FillAmount = Mathf::Clamp01(amount); }

float Image::pixelsPerUnit() const {
    const float spritePpu = m_Sprite ? m_Sprite->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // A sprite at 200 pixels per unit against a reference of 100 gives 2, so 64 sprite pixels span
    // 32 units. A multiplier of zero or less counts as 1.
    return spritePpu / reference * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f);
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    RectTransform& rt = rectTransform();
    const Vector2 size = m_Sprite->rect().size() / pixelsPerUnit();
    // With the anchors together, sizeDelta is the whole size and not an addition to a stretched
    // span.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(size);
}

Rect Image::drawRect() const {
    RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    if (!m_Sprite || !preserveAspect || (type != Type::Simple && type != Type::Filled)) return r;
    const Vector2 size = m_Sprite->rect().size();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = size.x / size.y;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt.pivot();
    // A 200x100 sprite in a 100x100 rectangle compares 2 with 1: the height drops to 50, and a
    // pivot of 0.5 moves y by 25.
    if (spriteRatio > rectRatio) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

float Image::minWidth() const {
    if (!m_Sprite || (type != Type::Sliced && type != Type::Tiled)) return 0;
    return (m_Sprite->border().x + m_Sprite->border().z) / pixelsPerUnit();
}

float Image::minHeight() const {
    if (!m_Sprite || (type != Type::Sliced && type != Type::Tiled)) return 0;
    return (m_Sprite->border().y + m_Sprite->border().w) / pixelsPerUnit();
}

float Image::preferredWidth() const {
    if (!m_Sprite) return 0;
    if (type == Type::Sliced || type == Type::Tiled) return minWidth();
    return m_Sprite->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!m_Sprite) return 0;
    if (type == Type::Sliced || type == Type::Tiled) return minHeight();
    return m_Sprite->rect().height / pixelsPerUnit();
}

} // namespace engine
