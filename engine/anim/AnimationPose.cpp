/*
 * Blends weighted curve samples layer by layer and writes the result to scene objects. Bind turns
 * a clip's curves into indices in m_Targets, and clips that animate the same property of the same
 * transform share an index, which is how their values meet. Add sums samples for the current
 * layer, CommitLayer folds that layer over the ones below it, and Apply writes the outcome
 * transform by transform. Rebind clears targets and cached bindings together, because the bindings
 * hold indices into the targets.
 */
#include "engine/anim/AnimationPose.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
bool IsPosition(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalPositionX && p <= AnimatedProperty::LocalPositionZ;
}
bool IsEuler(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalEulerX && p <= AnimatedProperty::LocalEulerZ;
}
bool IsScale(AnimatedProperty p) {
    return p >= AnimatedProperty::LocalScaleX && p <= AnimatedProperty::LocalScaleZ;
}
// Relies on the transform channels being declared in X, Y, Z order, with each X at a multiple of
// 3.
int Axis(AnimatedProperty p) {
    return static_cast<int>(p) % 3;
}
float& AxisRef(Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
} // namespace

AnimationPose::AnimationPose(SceneObject& root) : m_Root(&root) {}

void AnimationPose::Rebind() {
    m_Groups.clear();
    m_Targets.clear();
    m_Clips.clear();
}

int AnimationPose::GroupFor(Transform& transform) {
    for (std::size_t i = 0; i < m_Groups.size(); ++i)
        if (m_Groups[i].transform.Get() == &transform) return static_cast<int>(i);
    Group g;
    g.transform = &transform;
    g.isRoot = m_Root && &m_Root->transform() == &transform;
    // Apply starts from these angles too, so an Euler axis without a curve goes back to its value
    // here whenever another axis is written.
    g.restEuler = transform.localEulerAngles();
    m_Groups.push_back(g);
    return static_cast<int>(m_Groups.size()) - 1;
}

float AnimationPose::ReadRest(const Group& group, const Target& target) const {
    Transform* t = group.transform.Get();
    if (!t) return 0;
    const int axis = Axis(target.property);
    if (IsPosition(target.property)) {
        Vector3 v = t->localPosition();
        return AxisRef(v, axis);
    }
    // Takes the angles stored with the group, not the present ones, so Euler targets bound at
    // different times share one base.
    if (IsEuler(target.property)) {
        Vector3 v = group.restEuler;
        return AxisRef(v, axis);
    }
    if (IsScale(target.property)) {
        Vector3 v = t->localScale();
        return AxisRef(v, axis);
    }
    // A property without a getter, or whose getter finds nothing to read, rests at 0.
    if (target.entry && target.entry->getter)
        if (auto v = target.entry->getter(t->sceneObject())) return *v;
    return 0;
}

int AnimationPose::TargetFor(int group, const AnimationCurveBinding& binding) {
    for (std::size_t i = 0; i < m_Targets.size(); ++i) {
        const Target& t = m_Targets[i];
        // The names are compared for Float alone; for the transform channels the enum value
        // already identifies the property.
        if (t.group == group && t.property == binding.property &&
            (binding.property != AnimatedProperty::Float || t.name == binding.propertyName))
            return static_cast<int>(i);
    }
    Target t;
    t.group = group;
    t.property = binding.property;
    if (binding.property == AnimatedProperty::Float) {
        t.entry = AnimationPropertyRegistry::Find(binding.propertyName);
        // The -1 is cached with the clip's binding, so a name has to be registered before the clip
        // is first bound, or it stays unresolved until the bindings change or Rebind is called.
        if (!t.entry) return -1;
        t.name = binding.propertyName;
    }
    t.rest = ReadRest(m_Groups[static_cast<std::size_t>(group)], t);
    m_Targets.push_back(std::move(t));
    return static_cast<int>(m_Targets.size()) - 1;
}

void AnimationPose::Reserve(const AnimationClip& clip) {
    for (const auto& c : m_Clips)
        if (c.clip == &clip) return;
    const std::size_t curves = clip.curves().size();
    // A version other than the clip's own marks the entry as stale, so the next Bind resolves the
    // curves.
    m_Clips.push_back({&clip, clip.bindingVersion() - 1, {}});
    m_Clips.back().targets.reserve(curves);
    // Grows from the capacity, not the size, so that clips reserved but not yet bound keep their
    // room: from empty, two clips of 10 curves leave space for 20 targets.
    m_Targets.reserve(m_Targets.capacity() + curves);
    m_Groups.reserve(m_Groups.capacity() + curves);
}

// The result refers into m_Clips, so use it before binding or reserving another clip, which may
// move the entries.
const std::vector<int>& AnimationPose::Bind(const AnimationClip& clip) {
    for (auto& c : m_Clips)
        if (c.clip == &clip) {
            if (c.version == clip.bindingVersion()) return c.targets;
            c.targets.clear();
            c.version = clip.bindingVersion();
            for (const auto& b : clip.curves()) {
                Transform* t =
                    m_Root ? (b.path.empty() ? &m_Root->transform() : m_Root->transform().Find(b.path))
                           : nullptr;
                // An unmatched curve still takes a place, which keeps the list parallel to the
                // clip's curves; Add ignores the -1.
                c.targets.push_back(t ? TargetFor(GroupFor(*t), b) : -1);
            }
            return c.targets;
        }
    m_Clips.push_back({&clip, clip.bindingVersion() - 1, {}});
    return Bind(clip);
}

void AnimationPose::Begin() {
    // The old value may stay, because CommitLayer starts from the rest while touched is false. The
    // last root motion sample has to survive from step to step.
    for (auto& t : m_Targets) {
        t.layerSum = 0;
        t.layerWeight = 0;
        t.touched = false;
    }
}

void AnimationPose::Add(int target, float value, float weight) {
    if (target < 0 || weight <= 0) return;
    Target& t = m_Targets[static_cast<std::size_t>(target)];
    t.layerSum += value * weight;
    t.layerWeight += weight;
}

void AnimationPose::CommitLayer(float layerWeight) {
    layerWeight = std::clamp(layerWeight, 0.0f, 1.0f);
    for (auto& t : m_Targets) {
        if (t.layerWeight <= 0) continue;
        const float below = t.touched ? t.value : t.rest;
        // With a rest of 10 and one sample of 20 at weight 0.25, the sum is 5 and the missing 0.75
        // adds 7.5, giving 12.5. A layer weight of 0.5 then moves halfway from 10, to 11.25.
        const float layerValue =
            t.layerWeight >= 1 ? t.layerSum / t.layerWeight : t.layerSum + (1 - t.layerWeight) * below;
        t.value = below + (layerValue - below) * layerWeight;
        // A layer at weight 0 leaves the target untouched, so Apply does not write it on that
        // layer's account.
        t.touched = t.touched || layerWeight > 0;
        // The next layer sums from zero without another Begin, which would also discard the result
        // so far.
        t.layerSum = 0;
        t.layerWeight = 0;
    }
}

void AnimationPose::Apply(bool applyRootMotion) {
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        Group& group = m_Groups[g];
        Transform* tr = group.transform.Get();
        if (!tr) continue;
        Vector3 pos = tr->localPosition();
        Vector3 euler = group.restEuler;
        Vector3 scale = tr->localScale();
        bool posChanged = false, eulerChanged = false, scaleChanged = false;
        for (auto& t : m_Targets) {
            if (t.group != static_cast<int>(g) || !t.touched) continue;
            const int axis = Axis(t.property);
            if (IsPosition(t.property)) {
                // The first sample is only recorded, so the object does not jump to the curve's
                // position. Samples of 2 and then 2.5 move it by 0.5.
                if (applyRootMotion && group.isRoot) {
                    // Moves by the curve's change since the last step, from wherever the object is.
                    if (t.hasLastSample) AxisRef(pos, axis) += t.value - t.lastSample;
                    t.lastSample = t.value;
                    t.hasLastSample = true;
                } else {
                    AxisRef(pos, axis) = t.value;
                    // Forgetting the sample makes root motion start afresh when it is turned on
                    // again, instead of adding the change built up meanwhile.
                    t.hasLastSample = false;
                }
                posChanged = true;
            } else if (IsEuler(t.property)) {
                AxisRef(euler, axis) = t.value;
                eulerChanged = true;
            } else if (IsScale(t.property)) {
                AxisRef(scale, axis) = t.value;
                scaleChanged = true;
            } else if (t.entry && t.entry->setter) {
                t.entry->setter(tr->sceneObject(), t.value);
            }
        }
        if (posChanged) tr->SetLocalPosition(pos);
        if (eulerChanged) tr->SetLocalEulerAngles(euler);
        if (scaleChanged) tr->SetLocalScale(scale);
    }
}

} // namespace engine
