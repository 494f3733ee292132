/*
 * Steps a vector from a start to an end value over a set time, scaling each axis by an optional
 * gain curve. Start stores the run and arms it; each Update then computes the value from the
 * elapsed time before adding the frame's delta, and disarms the run once that time has passed the
 * change time.
 */
#include "game/anim/Vector3Lerp.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace convoy {

namespace {

// One axis of a step; without curve data there is no gain. An axis whose curve data is missing
// from a present set runs without a gain too, rather than reading through a null pointer.
float AxisValue(const FloatLerp::CurveData* curve, float start, float end, float progress, bool running) {
    // Past the change time the exact end is used, free of rounding from the interpolation.
    const float target = running ? start + (end - start) * engine::Mathf::Clamp01(progress) : end;
    if (!curve) return target;
    const float gain = curve->Value.Evaluate(progress);
    // From 0 to 0 a gain would have nothing to scale, so the curve itself becomes the value.
    // Otherwise it multiplies: start 2, end 6, progress 0.5 and gain 0.5 give 4 * 0.5 = 2.
    if (curve->IsZero && start == 0.0f && end == 0.0f) return gain;
    return gain * target;
}

} // namespace

void Vector3Lerp::Start(const engine::Vector3& start, const engine::Vector3& end, float changeTime,
                        std::shared_ptr<CurveData> curveData) {
    m_CurveData = std::move(curveData);
    m_StartValue = start;
    m_EndValue = end;
    m_ChangeTime = changeTime;
    m_Value = start;
    m_ChangeTimeCount = 0.0f;
    m_IsLerp = true;
}

void Vector3Lerp::Start(const engine::Vector3& start, const engine::Vector3& end, float changeTime,
                        const engine::AnimationCurve& curve, bool isZeroCurve) {
    auto axis = std::make_shared<FloatLerp::CurveData>();
    axis->Value = curve;
    axis->IsZero = isZeroCurve;
    auto curveData = std::make_shared<CurveData>();
    curveData->X = axis;
    curveData->Y = axis;
    curveData->Z = axis;
    Start(start, end, changeTime, std::move(curveData));
}

void Vector3Lerp::Update() {
    if (!m_IsLerp) return;
    // Also keeps the division below from dividing by zero; this path applies no gain curve.
    if (m_ChangeTime <= 0.0f) {
        m_Value = m_EndValue;
        m_IsLerp = false;
        return;
    }

    const float progress = m_ChangeTimeCount / m_ChangeTime;
    m_Progress = progress;
    // With change time 1 and a delta of 0.4, updates see 0, 0.4, 0.8 and 1.2; the fourth lands on
    // the end.
    const bool running = m_ChangeTimeCount <= m_ChangeTime;
    const CurveData* c = m_CurveData.get();
    m_Value = engine::Vector3(AxisValue(c ? c->X.get() : nullptr, m_StartValue.x, m_EndValue.x, progress, running),
                              AxisValue(c ? c->Y.get() : nullptr, m_StartValue.y, m_EndValue.y, progress, running),
                              AxisValue(c ? c->Z.get() : nullptr, m_StartValue.z, m_EndValue.z, progress, running));

    if (running) {
        m_ChangeTimeCount += engine::Time::deltaTime();
        return;
    }
    m_Progress = 1.0f;
    m_IsLerp = false;
}

void Vector3Lerp::SetValue(const engine::Vector3& value) {
    m_Value = value;
    m_IsLerp = false;
}

} // namespace convoy
