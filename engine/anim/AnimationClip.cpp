/*
 * Holds a clip's curves and events, maps play time into the clip and samples a pose onto an object
 * tree. Curves are keyed by path and property, and SetCurve and ClearCurves take a new binding
 * version, so bindings cached for the old set can be told from current ones. Events live in a
 * shared list kept in time order, which is replaced and not edited in place.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationPose.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Versions are unique across clips, so a player's cache keyed by (clip address, version)
// cannot mistake a new clip at a freed clip's address for the old one.
std::uint64_t NextBindingVersion() {
    static std::uint64_t next = 0;
    // Counts from 1, so 0 is never handed out.
    return ++next;
}
} // namespace

AnimationClip::AnimationClip(std::string name)
    : m_Name(std::move(name)), m_BindingVersion(NextBindingVersion()) {}

float AnimationClip::length() const {
    // A length of zero or more is taken as it is; a negative one means the latest key over all
    // curves decides.
    if (m_Length >= 0) return m_Length;
    float end = 0;
    for (const auto& c : m_Curves)
        if (c.curve.length() > 0) end = std::max(end, c.curve.keys().back().time);
    return end;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    auto same = [&](const AnimationCurveBinding& b) {
        return b.path == path && b.property == property && (property != AnimatedProperty::Float);
    };
    const auto it = std::find_if(m_Curves.begin(), m_Curves.end(), same);
    // An empty curve means removal; with no matching binding it adds nothing.
    if (curve.length() == 0) {
        if (it != m_Curves.end()) m_Curves.erase(it);
    } else if (it != m_Curves.end()) {
        it->curve = std::move(curve);
    } else {
        m_Curves.push_back({std::move(path), property, {}, std::move(curve)});
    }
    m_BindingVersion = NextBindingVersion();
}

void AnimationClip::SetCurve(std::string path, std::string floatPropertyName, AnimationCurve curve) {
    auto same = [&](const AnimationCurveBinding& b) {
        // Float curves are also told apart by name, so one path can carry several.
        return b.path == path && b.property == AnimatedProperty::Float && b.propertyName == floatPropertyName;
    };
    const auto it = std::find_if(m_Curves.begin(), m_Curves.end(), same);
    if (curve.length() == 0) {
        if (it != m_Curves.end()) m_Curves.erase(it);
    } else if (it != m_Curves.end()) {
        it->curve = std::move(curve);
    } else {
        m_Curves.push_back(
            {std::move(path), AnimatedProperty::Float, std::move(floatPropertyName), std::move(curve)});
    }
    m_BindingVersion = NextBindingVersion();
}

void AnimationClip::ClearCurves() {
    m_Curves.clear();
    m_BindingVersion = NextBindingVersion();
}

void AnimationClip::AddEvent(AnimationEvent animationEvent) {
    // Works on a copy, so whoever still holds the old list sees it unchanged.
    auto events = std::make_shared<std::vector<AnimationEvent>>(*m_Events);
    // The new event goes after those with the same time, so equal times keep the order they were
    // added in.
    const auto at = std::upper_bound(events->begin(), events->end(), animationEvent.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events->insert(at, std::move(animationEvent));
    m_Events = std::move(events);
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    m_Events = std::make_shared<const std::vector<AnimationEvent>>(std::move(events));
}

float AnimationClip::WrapTime(double time) const {
    const double len = length();
    if (len <= 0) return 0.0f;
    switch (m_WrapMode) {
    case WrapMode::Loop: {
        double m = std::fmod(time, len);
        // fmod keeps the sign of the time: length 2 and time -0.5 give -0.5, moved up to 1.5.
        if (m < 0) m += len;
        return static_cast<float>(m);
    }
    case WrapMode::PingPong: {
        double m = std::fmod(time, 2 * len);
        if (m < 0) m += 2 * len;
        // The second half runs backwards: length 2 and time 3 give 4 - 3 = 1.
        return static_cast<float>(m <= len ? m : 2 * len - m);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
    AnimationPose pose(root);
    // Targets come in the order of m_Curves, which lets the loop below pair them by index.
    const std::vector<int>& targets = pose.Bind(*this);
    const float t = WrapTime(time);
    pose.Begin();
    for (std::size_t i = 0; i < m_Curves.size(); ++i)
        pose.Add(targets[i], m_Curves[i].curve.Evaluate(t), 1.0f);
    pose.CommitLayer(1.0f);
    pose.Apply(false);
}

} // namespace engine
