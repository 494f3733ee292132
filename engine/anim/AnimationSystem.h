#pragma once
// Steps every Animator and playing graph once a frame (AfterUpdate, before LateUpdate) and delivers the
// animation events each step collected. The frame hook is installed when the first
// Animator or graph appears, and again after FrameLoop::Reset removed it.
#include <vector>

#include "engine/anim/AnimationEvaluation.h"

namespace engine {

class AnimationGraph;
class Animator;

class AnimationSystem {
public:
    static void Register(AnimationGraph& graph);
    static void Unregister(AnimationGraph& graph);
    static void Register(Animator& animator);
    static void Unregister(Animator& animator);
    static void EnsureHook();

    // Evaluations open a batch; events are delivered when the outermost batch closes.
    static void BeginBatch();
    static void EndBatch();
    static std::vector<PendingAnimationEvent>& pending();

    // One frame's step (the hook body).
    static void Tick();
};

} // namespace engine
