/*
 * Holds the state of one timed vector interpolation. Start begins a run, Update is called once per
 * frame while IsLerp is true, and Value gives the current result. SetValue places the value
 * directly and ends the run.
 */
#pragma once
// FloatLerp for the three axes of a Vector3: one shared elapsed time, change time and progress,
// a gain curve per axis.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "game/anim/FloatLerp.h"

namespace convoy {

class Vector3Lerp {
public:
    // Each axis begins with its own curve object, so they can be set apart. A null axis, or a null
    // set, means no gain on it.
    class CurveData {
    public:
        std::shared_ptr<FloatLerp::CurveData> X = std::make_shared<FloatLerp::CurveData>();
        std::shared_ptr<FloatLerp::CurveData> Y = std::make_shared<FloatLerp::CurveData>();
        std::shared_ptr<FloatLerp::CurveData> Z = std::make_shared<FloatLerp::CurveData>();
    };

    void Start(const engine::Vector3& start, const engine::Vector3& end, float changeTime,
               std::shared_ptr<CurveData> curveData);
    // One curve shared by all three axes.
    void Start(const engine::Vector3& start, const engine::Vector3& end, float changeTime,
               const engine::AnimationCurve& curve, bool isZeroCurve);
    void Update();
    void SetValue(const engine::Vector3& value);

    const engine::Vector3& StartValue() const { return m_StartValue; }
    const engine::Vector3& EndValue() const { return m_EndValue; }
    float ChangeTime() const { return m_ChangeTime; }
    const engine::Vector3& Value() const { return m_Value; }
    float Progress() const { return m_Progress; }
    bool IsLerp() const { return m_IsLerp; }
    float ChangeTimeCount() const { return m_ChangeTimeCount; }
    // Shared, not copied: changing the curve data during a run affects its next Update.
    const std::shared_ptr<CurveData>& Curve() const { return m_CurveData; }

private:
    // Seconds counted so far; it can end above m_ChangeTime, by up to one frame's delta.
    float m_ChangeTimeCount = 0.0f;
    std::shared_ptr<CurveData> m_CurveData;
    engine::Vector3 m_StartValue;
    engine::Vector3 m_EndValue;
    float m_ChangeTime = 0.0f;
    engine::Vector3 m_Value;
    float m_Progress = 0.0f;
    bool m_IsLerp = false;
};

} // namespace convoy
