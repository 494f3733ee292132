#pragma once
// A keyframed float curve: cubic Hermite between keys, held at the end values outside them.
// Speed ramps, spawn-rate tables and UI tweens are authored as these.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes in value per second; an infinite tangent makes the segment a step.
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time are kept (in the given order), which is how a
    // curve jumps instantly from one value to another. Keys with a NaN time are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Value at `time`. No keys gives 0; before the first or after the last key the end value holds.
    float Evaluate(float time) const;

    // Inserts in time order with the given tangents (flat for the two-float form) and returns the
    // new index, or -1 if a key already sits at that time or the time is NaN.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces the key at `index` and re-sorts; returns its new index (-1 for a bad index). If
    // another key already sits at key.time the moved key keeps its old time.
    int MoveKey(int index, const Keyframe& key);
    // Returns false for a bad index.
    bool RemoveKey(int index);
    void ClearKeys() {
        m_Keys.clear();
        KeysChanged();
    }

    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& keys() const { return m_Keys; }
    int length() const { return static_cast<int>(m_Keys.size()); }
    // Precondition: 0 <= index < length().
    const Keyframe& operator[](int index) const { return m_Keys[static_cast<std::size_t>(index)]; }

    // Two keys with flat tangents.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Tangents set to the slope, so the curve is a straight line between the keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents: smoothstep-shaped between the keys.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    int Insert(const Keyframe& key);
    // Every change of the keys ends here, to refresh the copies below.
    void KeysChanged();

    std::vector<Keyframe> m_Keys;
    // Copies of the end keys and of the segment of the last evaluation (players sample the
    // same segment frame after frame), so that most evaluations read this object alone and
    // not the key storage, which is elsewhere in memory for every one of the many curves
    // sampled each frame.
    Keyframe m_First;
    Keyframe m_Last;
    mutable Keyframe m_Segment[2];
    mutable bool m_HasSegment = false;
};

} // namespace engine
