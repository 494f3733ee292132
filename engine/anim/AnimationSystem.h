#pragma once
// Steps every Animator and playing graph once a frame (AfterUpdate, before LateUpdate) and delivers the
// animation events each step collected. The frame hook is installed when the first
// Animator or graph appears, and again after FrameLoop::Reset removed it.
#include <cstdint>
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
    // Keep the walk's dense flags in step with the graph's playing and the animator's controller.
    static void SetPlaying(const AnimationGraph& graph, bool playing);
    static void SetHasController(const Animator& animator, bool hasController);
    static void EnsureHook();

    // Evaluations open a batch; events are delivered when the outermost batch closes.
    static void BeginBatch();
    static void EndBatch();
    static std::vector<PendingAnimationEvent>& pending();

    // One frame's step (the hook body).
    static void Tick();

private:
    template <class T> static void Compact(std::vector<T*>& list, std::vector<std::uint8_t>& flags);
    static void CompactIfIdle();
    template <class T> static void Remove(std::vector<T*>& list, std::vector<std::uint8_t>& flags, T* item);
    template <class T>
    static void SetFlag(const std::vector<T*>& list, std::vector<std::uint8_t>& flags, const T* item,
                        bool value);
};

} // namespace engine
