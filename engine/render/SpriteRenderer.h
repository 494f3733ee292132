#pragma once
// Draws a sprite as a quad in the object's xy plane, tinted and optionally mirrored. Sliced
// mode stretches the sprite to `size` keeping its border unscaled.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();
    explicit SpriteRenderer(std::shared_ptr<Sprite> sprite);

    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    Color color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    bool flipX() const { return m_FlipX; }
    void SetFlipX(bool on) { m_FlipX = on; }
    bool flipY() const { return m_FlipY; }
    void SetFlipY(bool on) { m_FlipY = on; }
    SpriteDrawMode drawMode() const { return m_DrawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_DrawMode = mode; }
    // World size in sliced mode; in simple mode the sprite's own size.
    Vector2 size() const;
    void SetSize(const Vector2& size) { m_Size = size; }

    Bounds bounds() const override;
    void CollectDraws(DrawList& list, const RenderView& view) const override;

private:
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::white;
    bool m_FlipX = false;
    bool m_FlipY = false;
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vector2 m_Size{1, 1};
};

} // namespace engine
