/*
 * Builds sprites from a texture and a pixel rect, and turns that rect into uv coordinates. The
 * overload without a rect measures the texture and passes on to the other, which also names the
 * sprite after its texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot),
      m_PixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f), m_Border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    Rect rect;
    if (texture) rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    // The rect has to be measured first, because the move leaves the local pointer null.
    return Create(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto sprite = std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
    if (sprite->m_Texture) sprite->m_Name = sprite->m_Texture->name();
    return sprite;
}

Vector4 Sprite::uvRect() const {
    if (!m_Texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(m_Texture->width());
    const float h = static_cast<float>(m_Texture->height());
    // Takes a rect at (32, 16) sized 64 by 32 in a 128 by 64 texture to (0.25, 0.25, 0.75, 0.75).
    return {m_Rect.x / w, m_Rect.y / h, (m_Rect.x + m_Rect.width) / w, (m_Rect.y + m_Rect.height) / h};
}

} // namespace engine
