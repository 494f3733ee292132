#pragma once
// Scales its object by a factor that glides to a target over a time. The curve is a gain on
// the linear glide (see FloatLerp), so a scaling ends on its target only when the curve
// ends at 1.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/anim/FloatLerp.h"

namespace convoy {

class Scaler : public engine::Behaviour {
public:
    // Editor-set; read on creation.
    void SetCurve(engine::AnimationCurve curve) { m_Curve = std::move(curve); }
    void SetDefaultMagnification(float magnification) { m_DefaultMagnification = magnification; }

    // Restarts from the current factor when a scaling already runs.
    void StartScaleing(float endMagnification, float changeTime);
    // Holds `scale` at once and stops a running scaling.
    void SetScale(float scale);
    void ResetScale();
    // The present local scale becomes the base the factor multiplies.
    void SetCurrentScaleDefault();

    bool IsScaling() const { return m_IsScaling; }
    float Magnification() const { return m_FloatLerp.Value(); }
    const engine::Vector3& DefaultScale() const { return m_DefaultScale; }

    void Awake() override;
    void Update() override;

private:
    engine::AnimationCurve m_Curve;
    float m_DefaultMagnification = 1;
    FloatLerp m_FloatLerp;
    engine::Vector3 m_DefaultScale;
    bool m_IsScaling = false;
};

} // namespace convoy
