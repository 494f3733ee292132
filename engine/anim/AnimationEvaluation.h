#pragma once
// What one evaluation pass carries through a graph or an animator's layers, and the
// events it collects for delivery once every pose of the pass is written.
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationPose;
class SceneObject;

// Refers to its event inside the clip's event snapshot: collecting events every frame
// copies no names.
struct PendingAnimationEvent {
    Ref<SceneObject> target;
    std::shared_ptr<const AnimationClip> clip;
    std::shared_ptr<const std::vector<AnimationEvent>> events;
    std::size_t index = 0;
    double at = 0; // playing time it was crossed at, for ordering
    const AnimationEvent& event() const { return (*events)[index]; }
};

struct AnimationEvaluation {
    AnimationPose* pose = nullptr;
    SceneObject* target = nullptr;
};

// Appends the events of `clip` that playback crossed going from `from` to `to` (playing
// times, unwrapped): (from, to] forwards, [to, from) backwards, with 0 included when a
// forward pass starts at exactly 0. Looping clips repeat their events every pass.
void CollectCrossedEvents(const std::shared_ptr<const AnimationClip>& clip, double from, double to,
                          SceneObject& target, std::vector<PendingAnimationEvent>& out);

} // namespace engine
