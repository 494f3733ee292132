/*
 * Steps a value from start to end by frame time, with an optional curve as a gain on it. Start
 * only arms the run; each Update then writes the value for the time counted so far, until a step
 * past the change time writes the final value and clears the running flag.
 */
#include "game/anim/FloatLerp.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace convoy {

void FloatLerp::Start(float start, float end, float changeTime, std::shared_ptr<CurveData> curveData) {
    m_CurveData = std::move(curveData);
    m_StartValue = start;
    m_EndValue = end;
    m_ChangeTime = changeTime;
    m_Value = start;
    m_ChangeTimeCount = 0.0f;
    m_IsLerp = true;
}

void FloatLerp::Start(float start, float end, float changeTime, const engine::AnimationCurve& curve,
                      bool isZeroCurve) {
    auto curveData = std::make_shared<CurveData>();
    curveData->Value = curve;
    curveData->IsZero = isZeroCurve;
    Start(start, end, changeTime, std::move(curveData));
}

void FloatLerp::Update() {
    if (!m_IsLerp) return;
    // A zero or negative duration jumps straight to the end value, ahead of the division below and
    // without applying the curve.
    if (m_ChangeTime <= 0.0f) {
        m_Value = m_EndValue;
        m_IsLerp = false;
        return;
    }

    const float progress = m_ChangeTimeCount / m_ChangeTime;
    m_Progress = progress;
    const float gain = m_CurveData ? m_CurveData->Value.Evaluate(progress) : 1.0f;
    // With both ends at 0, gain * linear would be 0 whatever the curve says, so a gain of 0.7 is
    // output as 0.7 itself.
    const bool gainAlone = m_CurveData && m_CurveData->IsZero && m_StartValue == 0.0f && m_EndValue == 0.0f;

    // With a change time of 1 and frames of 0.5, three steps show progress 0, 0.5 and 1, and a
    // fourth completes.
    if (m_ChangeTimeCount <= m_ChangeTime) {
        const float linear = m_StartValue + (m_EndValue - m_StartValue) * engine::Mathf::Clamp01(progress);
        if (!m_CurveData)
            m_Value = linear;
        else
            m_Value = gainAlone ? gain : gain * linear;
        // This step shows the time elapsed before the frame, so the first step is always progress 0.
        m_ChangeTimeCount += engine::Time::deltaTime();
        return;
    }

    // The completing step evaluates the curve past progress 1 and does not advance the time.
    if (!m_CurveData)
        m_Value = m_EndValue;
    else
        m_Value = gainAlone ? gain : gain * m_EndValue;
    m_Progress = 1.0f;
    m_IsLerp = false;
}

void FloatLerp::SetValue(float value) {
    m_Value = value;
    m_IsLerp = false;
}

} // namespace convoy
