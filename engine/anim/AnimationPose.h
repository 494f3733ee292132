#pragma once
// The animated properties of one object tree and the blend of one evaluation. Curves are
// resolved to targets once per clip (and again when the clip's bindings change); every
// target remembers its resting value from when it was first bound, which is what partial
// weights blend toward. Evaluation: Begin, Add per curve, CommitLayer per layer, Apply.
#include <cstdint>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPropertyRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class SceneObject;
class Transform;

class AnimationPose {
public:
    explicit AnimationPose(SceneObject& root);

    // Target of each curve of `clip`, in curve order; -1 where nothing matches.
    const std::vector<int>& Bind(const AnimationClip& clip);
    // Makes room for binding `clip` without binding it yet, so that a clip first played
    // mid-game allocates nothing; resting values are still read at the first Bind.
    void Reserve(const AnimationClip& clip);
    // Forgets every target and resting value.
    void Rebind();

    void Begin();
    void Add(int target, float value, float weight);
    // Folds the values added since the last commit in over what the earlier layers left,
    // at `layerWeight`.
    void CommitLayer(float layerWeight);
    // Writes every target that some layer touched.
    void Apply(bool applyRootMotion);

    int targetCount() const { return static_cast<int>(m_Targets.size()); }

private:
    struct Group {
        Ref<Transform> transform;
        bool isRoot = false;
        Vector3 restEuler;
    };
    struct Target {
        int group = 0;
        AnimatedProperty property = AnimatedProperty::Float;
        const AnimationPropertyRegistry::Entry* entry = nullptr;
        std::string name;
        float rest = 0;
        float layerSum = 0;
        float layerWeight = 0;
        float value = 0;
        bool touched = false;
        float lastSample = 0; // root motion
        bool hasLastSample = false;
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        std::uint64_t version = 0;
        std::vector<int> targets;
    };
    int GroupFor(Transform& transform);
    int TargetFor(int group, const AnimationCurveBinding& binding);
    float ReadRest(const Group& group, const Target& target) const;

    Ref<SceneObject> m_Root;
    std::vector<Group> m_Groups;
    std::vector<Target> m_Targets;
    std::vector<ClipBinding> m_Clips;
};

} // namespace engine
