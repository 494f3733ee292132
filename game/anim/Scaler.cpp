/*
 * Multiplies a base scale by a factor that FloatLerp moves, writing the product to the transform
 * on each Update while a scaling runs.
 */
#include "game/anim/Scaler.h"

#include "engine/scene/Transform.h"

namespace convoy {

void Scaler::Awake() {
    m_FloatLerp.SetValue(m_DefaultMagnification);
    // The base must be read before the next line multiplies it.
    m_DefaultScale = transform().localScale();
    transform().SetLocalScale(m_DefaultScale * m_DefaultMagnification);
}

void Scaler::StartScaleing(float endMagnification, float changeTime) {
    m_FloatLerp.Start(m_FloatLerp.Value(), endMagnification, changeTime, m_Curve, false);
    m_IsScaling = true;
}

void Scaler::Update() {
    if (!m_IsScaling) return;
    m_FloatLerp.Update();
    // Written before the running flag is refreshed, so the completing step's value still reaches
    // the transform.
    transform().SetLocalScale(m_DefaultScale * m_FloatLerp.Value());
    m_IsScaling = m_FloatLerp.IsLerp();
}

void Scaler::SetScale(float scale) {
    m_FloatLerp.SetValue(scale);
    transform().SetLocalScale(m_DefaultScale * scale);
}

void Scaler::ResetScale() { SetScale(m_DefaultMagnification); }

void Scaler::SetCurrentScaleDefault() { m_DefaultScale = transform().localScale(); }

} // namespace convoy
