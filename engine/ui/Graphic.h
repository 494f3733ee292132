#pragma once
// Base of everything a canvas draws (Image, Text). Holds what a renderer needs besides
// the shape: colour, the tint that selectables cross-fade, and the canvas it belongs to;
// the effective alpha folds in every canvas group above.
//
// raycastTarget graphics catch touches (see EventSystem.h): a touch lands on the topmost
// raycast target under it, whose object or nearest ancestor with a handler receives it.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
public:
    Graphic();

    Color color() const { return m_Color; }
    virtual void SetColor(const Color& color) { m_Color = color; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
    // Null draws with the UI's default material.
    const std::shared_ptr<Material>& material() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }

    // The nearest enabled canvas above (or on) this object; null outside any canvas.
    Canvas* canvas() const;
    RectTransform& rectTransform() const;

    // Selectables tint their target graphic; Toggle fades its check mark's alpha. A
    // duration of 0 applies at once; otherwise the tint moves over that many seconds
    // (unscaled when ignoreTimeScale, as transitions should not stop while paused).
    Color tintColor() const { return m_Tint; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Canvas groups' alpha over this object (1 without groups).
    float groupAlpha() const;
    // What the renderer draws: colour times tint, alpha also times the groups' alpha.
    Color drawColor() const;

    // Whether a screen point hits this graphic; `eventCamera` is the canvas's event
    // camera (null for overlays). Graphics with irregular shapes may narrow it.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

    void Update() override;

private:
    Color m_Color = Color::white;
    bool m_RaycastTarget = true;
    std::shared_ptr<Material> m_Material;
    Color m_Tint = Color::white;
    Color m_TintFrom = Color::white;
    Color m_TintTo = Color::white;
    float m_FadeDuration = 0;
    float m_FadeElapsed = 0;
    bool m_Fading = false;
    bool m_FadeUnscaled = true;
};

// A graphic that masks can clip (images and texts).
class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return m_Maskable; }
    void SetMaskable(bool on) { m_Maskable = on; }

private:
    bool m_Maskable = true;
};

} // namespace engine
