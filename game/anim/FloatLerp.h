#pragma once
// A float moved from a start to an end value over a time, stepped once per frame by its owner.
// The optional curve is a gain multiplied into the linear value, not a remapping of time.
#include <memory>

#include "engine/anim/AnimationCurve.h"

namespace convoy {

class FloatLerp {
public:
    class CurveData {
    public:
        engine::AnimationCurve Value = engine::AnimationCurve::Constant(0.0f, 0.0f, 0.0f);
        // With a start and end of exactly 0 the curve itself is the output (a bump curve).
        bool IsZero = false;
    };

    // Progress keeps its old value until the first Update.
    void Start(float start, float end, float changeTime, std::shared_ptr<CurveData> curveData);
    void Start(float start, float end, float changeTime, const engine::AnimationCurve& curve, bool isZeroCurve);
    void Update();
    // Stops a running interpolation at `value`.
    void SetValue(float value);

    float StartValue() const { return m_StartValue; }
    float EndValue() const { return m_EndValue; }
    float ChangeTime() const { return m_ChangeTime; }
    float Value() const { return m_Value; }
    float Progress() const { return m_Progress; }
    bool IsLerp() const { return m_IsLerp; }
    float ChangeTimeCount() const { return m_ChangeTimeCount; }
    const std::shared_ptr<CurveData>& Curve() const { return m_CurveData; }

private:
    float m_ChangeTimeCount = 0.0f;
    std::shared_ptr<CurveData> m_CurveData;
    float m_StartValue = 0.0f;
    float m_EndValue = 0.0f;
    float m_ChangeTime = 0.0f;
    float m_Value = 0.0f;
    float m_Progress = 0.0f;
    bool m_IsLerp = false;
};

} // namespace convoy
