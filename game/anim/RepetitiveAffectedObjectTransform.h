#pragma once
// Plays a list of keyed values on the local position, rotation (Euler degrees) or scale of
// its own object, one segment after another, each timed and eased by its own curve, once or
// looping. A non-looping list ends by clearing IsActive, which owners poll.
//
// Each segment moves from where the transform stood when it began toward the entry's value
// by clamp(curve(t), 0, 1); the curve's last key time is the segment's length. Rotations
// blend component-wise between angles normalised to [-180, 180).
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace convoy {

class RepetitiveAffectedObjectTransform : public engine::Behaviour {
public:
    enum class Affected { Pos = 0, Rot = 1, Scale = 2 };

    class ValueData {
    public:
        ValueData();
        ValueData(const engine::Vector3& value, engine::AnimationCurve timeCurve,
                  bool asStartingData = false);

        const engine::Vector3& Value() const { return m_Value; }
        const engine::AnimationCurve& TimeCurve() const { return m_TimeCurve; }
        bool AsStartingData() const { return m_AsStartingData; }
        // The same for every curve with the same keys, wherever it was copied to.
        std::uint32_t CurveId() const { return m_CurveId; }

    private:
        engine::Vector3 m_Value;
        engine::AnimationCurve m_TimeCurve;
        bool m_AsStartingData = false;
        std::uint32_t m_CurveId = 0;
    };

    // Editor-set; read on creation.
    void SetAffected(Affected affected) { m_Affected = affected; }
    void SetStartingDataProgressRatio(float ratio) { m_StartingDataProgressRatio = ratio; }
    void SetValueDataList(std::vector<ValueData> list) { m_ValueDataList = std::move(list); }
    void SetIsLoop(bool loop) { m_IsLoop = loop; }
    void SetActiveOnAwake(bool active) { m_ActiveOnAwake = active; }
    void SetIsEnableCustomCenterAxis(bool enable) { m_IsEnableCustomCenterAxis = enable; }
    // Pivot in the parent's space for rotations when the custom axis is on.
    engine::Vector3 CustomCenterAxis;

    bool IsActive() const { return m_IsActive; }
    void SetActive(bool isActive) { m_IsActive = isActive; }

    // Jumps back to the starting segment (IsActive is left as it is).
    void ResetToDefault();
    engine::Vector3 GetValue() const;
    void SetValue(const engine::Vector3& value);

    int Index() const { return m_Index; }
    float TimeCount() const { return m_TimeCount; }

    void Awake() override;
    void Update() override;

private:
    void Apply(const ValueData& data);

    Affected m_Affected = Affected::Pos;
    float m_StartingDataProgressRatio = 0;
    std::vector<ValueData> m_ValueDataList;
    bool m_IsLoop = false;
    bool m_ActiveOnAwake = false;
    bool m_IsEnableCustomCenterAxis = false;
    int m_StartingDataIndex = 0;
    engine::Vector3 m_StartValue;
    engine::Vector3 m_StartPosition; // local position at the start of the segment (pivot rotation)
    int m_Index = 0;
    int m_CurrentValueData = 0; // index into m_ValueDataList
    engine::Vector3 m_SnapValue;
    float m_Time = 0;
    float m_TimeCount = 0;
    bool m_IsActive = false;
};

} // namespace convoy
