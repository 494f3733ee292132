/*
 * Turns a sprite, its size and its flips into a world box and one draw command per camera. The box
 * also feeds the command, as its centre gives the depth, so changes to bounds() affect sorting
 * values as well.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultSpriteMaterial() {
    // One material serves every renderer left on the default; changing it through sharedMaterial()
    // changes them all, while material() gives a renderer its own copy.
    static const std::shared_ptr<Material> material = Material::Create("Sprites/Default", "Sprites-Default");
    return material;
}
} // namespace

SpriteRenderer::SpriteRenderer() { SetSharedMaterial(DefaultSpriteMaterial()); }

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> sprite) : SpriteRenderer() { m_Sprite = std::move(sprite); }

Vector2 SpriteRenderer::size() const {
    if (m_DrawMode == SpriteDrawMode::Sliced) return m_Size;
    return m_Sprite ? m_Sprite->size() : Vector2::zero;
}

Bounds SpriteRenderer::bounds() const {
    if (!m_Sprite) return Renderer::bounds();
    const Vector2 s = size();
    const Vector2 pivot = m_Sprite->pivot();
    // The pivot sits at the object's origin; flipping mirrors the quad about it.
    Vector3 centre{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y, 0};
    // With pivot (0, 0.5) and size (2, 1) the centre is (1, 0); flipping x moves it to (-1, 0).
    if (m_FlipX) centre.x = -centre.x;
    if (m_FlipY) centre.y = -centre.y;
    return TransformBounds(Bounds(centre, Vector3{s.x, s.y, 0}), transform().localToWorldMatrix());
}

void SpriteRenderer::CollectDraws(DrawList& list, const RenderView& view) const {
    if (!m_Sprite) return;
    const auto& material = sharedMaterial();
    if (!Material::IsAlive(material)) return;
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.renderer = this;
    // The command gets a bare pointer, so the slot must keep the material alive until the list has
    // been used.
    c.material = material.get();
    c.propertyBlock = EffectivePropertyBlock(0);
    c.world = transform().localToWorldMatrix();
    c.color = m_Color;
    c.renderQueue = material->renderQueue();
    c.sortingOrder = sortingOrder();
    c.viewDepth = Vector3::Dot(bounds().center - view.position, view.forward);
    list.Add(c);
}

} // namespace engine
