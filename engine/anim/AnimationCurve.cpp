/*
 * Keeps keyframes sorted by time and samples them as a cubic Hermite spline. Every edit ends in
 * KeysChanged, which refreshes the end-key copies and drops the cached segment. Evaluate tries
 * that segment first, then the end keys, and searches the list only when both miss, caching the
 * segment it finds.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace engine {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    SetKeys(std::vector<Keyframe>(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // A NaN time has no place in the order and would break the sort.
    std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
    // Stability matters for keys sharing a time: with (1, 0) before (1, 5), sampling just below 1
    // heads for 0 and sampling at 1 gives 5.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    m_Keys = std::move(keys);
    KeysChanged();
}

void AnimationCurve::KeysChanged() {
    m_HasSegment = false;
    if (m_Keys.empty()) return;
    m_First = m_Keys.front();
    m_Last = m_Keys.back();
}

namespace {
float Interpolate(const Keyframe& k0, const Keyframe& k1, float time) {
    // Must return before the sum below: at s = 0 an infinite tangent times a zero weight would
    // give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. Flat keys (0, 0) and
    // (2, 10) at time 1 give s = 0.5, h01 = 0.5 and a value of 5.
    return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}
} // namespace

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    // The end time is excluded, so a sample exactly on the next key falls through and never gets a
    // step's old value.
    if (m_HasSegment && m_Segment[0].time <= time && time < m_Segment[1].time)
        return Interpolate(m_Segment[0], m_Segment[1], time);
    if (time < m_First.time) return m_First.value;
    if (time >= m_Last.time) return m_Last.value;
    // The first key strictly after `time`; with same-time keys this picks the last of them, so the
    // segment below always has a positive width. A NaN time finds no key and holds the end value.
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    if (next == m_Keys.begin()) return m_Keys.front().value;
    if (next == m_Keys.end()) return m_Keys.back().value;
    m_Segment[0] = *std::prev(next);
    m_Segment[1] = *next;
    m_HasSegment = true;
    return Interpolate(m_Segment[0], m_Segment[1], time);
}

int AnimationCurve::Insert(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    const auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key, EarlierThan);
    if (at != m_Keys.end() && at->time == key.time) return -1;
    const auto index = at - m_Keys.begin();
    m_Keys.insert(at, key);
    KeysChanged();
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(float time, float value) {
    return Insert(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return Insert(key);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    const Keyframe old = m_Keys[static_cast<std::size_t>(index)];
    // Taken out first so that the key cannot collide with itself when its time is unchanged.
    m_Keys.erase(m_Keys.begin() + index);
    const int moved = Insert(key);
    if (moved >= 0) return moved;
    Keyframe kept = key;
    kept.time = old.time;
    // Not Insert, which would refuse again if another key shares the old time. With keys at 0, 1
    // and 2, moving the first to time 2 ends here, back at index 0 with its new value and
    // tangents.
    const auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), kept, EarlierThan);
    const auto keptIndex = at - m_Keys.begin();
    m_Keys.insert(at, kept);
    KeysChanged();
    return static_cast<int>(keptIndex);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    m_Keys.erase(m_Keys.begin() + index);
    KeysChanged();
    return true;
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // A zero span would divide by zero; with slope 0 the two keys become a jump to valueEnd at
    // that time.
    const float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

} // namespace engine
