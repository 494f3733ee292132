/*
 * Drives one transform property through a list of values, blending from a snapshot taken at the
 * start of each segment toward that segment's value. Awake picks the starting entry, records the
 * original value and poses the object through ResetToDefault. Update then advances the time, moves
 * to the next entry once the segment's time has run out, and hands the current entry to Apply,
 * which evaluates the curve and writes through SetValue. Rotations and curve results go through
 * caches at file scope, shared by all instances.
 */
#include "game/anim/RepetitiveAffectedObjectTransform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/anim/AnimationCurveExtension.h"
#include "game/anim/NumExtension.h"
#include "game/anim/RecentResults.h"

namespace convoy {

namespace {

RecentResults<3, engine::Quaternion> g_RecentRotations;
RecentResults<2, float> g_RecentProgress;

engine::Quaternion RotationOf(const engine::Vector3& degrees) {
    const RecentResults<3, engine::Quaternion>::Key key = {std::bit_cast<std::uint32_t>(degrees.x),
                                                           std::bit_cast<std::uint32_t>(degrees.y),
                                                           std::bit_cast<std::uint32_t>(degrees.z)};
    // The key holds the exact bits of the three angles, so a kept rotation is reused only for
    // identical input; Euler runs only on a miss.
    return g_RecentRotations.Get(key, [&] { return engine::Quaternion::Euler(degrees); });
}

// A curve's value depends on its keys alone: curves with the same keys, to the bit, share an id
// and so their kept values.
std::uint32_t CurveIdOf(const engine::AnimationCurve& curve) {
    // The list only grows and an id is an index into it, so ids handed out earlier stay valid as
    // cache keys. The search is linear, but it runs when a ValueData is constructed, not per
    // frame.
    static std::vector<std::vector<engine::Keyframe>> known;
    const std::vector<engine::Keyframe>& keys = curve.keys();
    for (std::size_t i = 0; i < known.size(); ++i)
        if (known[i].size() == keys.size() &&
            (keys.empty() ||
             std::memcmp(known[i].data(), keys.data(), keys.size() * sizeof(engine::Keyframe)) == 0))
            return static_cast<std::uint32_t>(i);
    known.push_back(keys);
    return static_cast<std::uint32_t>(known.size() - 1);
}

} // namespace

RepetitiveAffectedObjectTransform::ValueData::ValueData() : m_CurveId(CurveIdOf(m_TimeCurve)) {}

// The id is computed from the member, not from the parameter, which has been moved from by then.
// This relies on m_TimeCurve being declared before m_CurveId, since members initialise in
// declaration order.
RepetitiveAffectedObjectTransform::ValueData::ValueData(const engine::Vector3& value,
                                                        engine::AnimationCurve timeCurve, bool asStartingData)
    : m_Value(value), m_TimeCurve(std::move(timeCurve)), m_AsStartingData(asStartingData),
      m_CurveId(CurveIdOf(m_TimeCurve)) {}

engine::Vector3 RepetitiveAffectedObjectTransform::GetValue() const {
    switch (m_Affected) {
    case Affected::Pos: return transform().localPosition();
    // Normalising keeps the component-wise blend short: a reading of 350 becomes -10, so a move to
    // 10 covers 20 degrees instead of 340.
    case Affected::Rot: return NumExtension::GetNormalizedAngle180(transform().localEulerAngles());
    case Affected::Scale: return transform().localScale();
    }
    return {};
}

void RepetitiveAffectedObjectTransform::SetValue(const engine::Vector3& value) {
    engine::Transform& t = transform();
    switch (m_Affected) {
    case Affected::Pos: t.SetLocalPosition(value); break;
    case Affected::Scale: t.SetLocalScale(value); break;
    case Affected::Rot:
        if (!m_IsEnableCustomCenterAxis) {
            t.SetLocalRotation(RotationOf(value));
        } else {
            // The whole rotation applies to the position the segment started from.
            const engine::Quaternion q = RotationOf(value);
            // Rotating the segment's start position, not the current one, keeps the turn from
            // compounding every frame. With the pivot at x = 1, a start at x = 3 and a half turn
            // about y, the offset 2 becomes -2 and the object lands at x = -1.
            t.SetLocalPosition(CustomCenterAxis + q * (m_StartPosition - CustomCenterAxis));
            t.SetLocalRotation(q);
        }
        break;
    }
}

void RepetitiveAffectedObjectTransform::Apply(const ValueData& data) {
    const float time = m_TimeCount;
    const float progress =
        std::clamp(g_RecentProgress.Get({data.CurveId(), std::bit_cast<std::uint32_t>(time)},
                                        [&] { return data.TimeCurve().Evaluate(time); }),
                   0.0f, 1.0f);
    // From a snapshot of 10 to a value of 30, a curve result of 0.25 gives 10 + 20 * 0.25 = 15.
    // The clamp above cuts off any overshoot in the curve.
    SetValue(m_SnapValue + (data.Value() - m_SnapValue) * progress);
}

void RepetitiveAffectedObjectTransform::Awake() {
    m_StartingDataIndex = 0;
    for (std::size_t i = 0; i < m_ValueDataList.size(); ++i)
        if (m_ValueDataList[i].AsStartingData()) {
            m_StartingDataIndex = static_cast<int>(i);
            break;
        }
    // Must be read before ResetToDefault, which overwrites the transform.
    m_StartValue = GetValue();
    ResetToDefault();
    m_IsActive = m_ActiveOnAwake;
}

void RepetitiveAffectedObjectTransform::ResetToDefault() {
    if (m_ValueDataList.empty()) return; // nothing authored: nothing to move
    const int count = static_cast<int>(m_ValueDataList.size());
    m_CurrentValueData = m_StartingDataIndex;
    const ValueData& current = m_ValueDataList[static_cast<std::size_t>(m_CurrentValueData)];
    m_Time = AnimationCurveExtension::EndTime(current.TimeCurve());
    m_TimeCount = m_Time * std::clamp(m_StartingDataProgressRatio, 0.0f, 1.0f);
    if (count == 1) {
        m_SnapValue = m_StartValue;
    } else {
        // The starting segment is entered as if the entry before it had just finished, wrapping at
        // the front: index 0 of 3 gives (0 + 3 - 1) % 3 = 2. A single entry has no predecessor and
        // uses the value recorded in Awake.
        const int previous = (m_StartingDataIndex + count - 1) % count;
        m_SnapValue = m_ValueDataList[static_cast<std::size_t>(previous)].Value();
    }
    Apply(current);
    m_Index = m_StartingDataIndex;
}

void RepetitiveAffectedObjectTransform::Update() {
    if (!m_IsActive || m_ValueDataList.empty()) return;
    if (m_TimeCount > m_Time || m_Index < 0) {
        int next = m_Index + 1;
        if (next >= static_cast<int>(m_ValueDataList.size())) {
            if (!m_IsLoop) {
                // The time stays past the segment's end, so SetActive(true) alone would end again
                // on the next Update; ResetToDefault rewinds it.
                m_IsActive = false;
                return;
            }
            next = 0;
        }
        m_Index = next;
        m_CurrentValueData = next;
        // Read from the transform, not from the previous entry, so the motion continues without a
        // jump even if the last curve ended below 1.
        m_SnapValue = GetValue();
        m_Time = AnimationCurveExtension::EndTime(m_ValueDataList[static_cast<std::size_t>(next)].TimeCurve());
        m_TimeCount = 0;
        if (m_IsEnableCustomCenterAxis) m_StartPosition = transform().localPosition();
    }
    m_TimeCount += engine::Time::deltaTime();
    Apply(m_ValueDataList[static_cast<std::size_t>(m_CurrentValueData)]);
}

} // namespace convoy
