/*
 * Finds a graphic's canvas, fades its tint and combines the colours for drawing. The cross-fade
 * calls record start, target and duration, and Update then moves the tint each frame until the
 * fade is done.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Graphic::Graphic() { UISystem::EnsureInstalled(); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(sceneObject()); }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Without useAlpha the present alpha is kept, so only the colour channels fade.
    const Color to = useAlpha ? target : target.WithAlpha(m_Tint.a);
    // Handling this case here also means Update never divides by a zero duration.
    if (duration <= 0) {
        m_Tint = to;
        m_Fading = false;
        return;
    }
    // Starts from the tint as it is now, so a fade that interrupts another goes on without a jump.
    m_TintFrom = m_Tint;
    m_TintTo = to;
    m_FadeDuration = duration;
    m_FadeElapsed = 0;
    m_FadeUnscaled = ignoreTimeScale;
    m_Fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(m_Tint.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

void Graphic::Update() {
    if (!m_Fading) return;
    m_FadeElapsed += m_FadeUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float k = m_FadeElapsed / m_FadeDuration;
    m_Tint = Color::Lerp(m_TintFrom, m_TintTo, k);
    if (k >= 1.0f) m_Fading = false;
}

float Graphic::groupAlpha() const { return CanvasGroup::EffectiveAlpha(sceneObject()); }

Color Graphic::drawColor() const {
    Color c = m_Color * m_Tint;
    c.a *= groupAlpha();
    return c;
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    return rectTransform().ContainsScreenPoint(screenPoint, eventCamera);
}

} // namespace engine
