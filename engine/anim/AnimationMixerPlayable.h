#pragma once
#include "engine/anim/AnimationPlayable.h"

namespace engine {

// Blends its inputs by their weights. Where the weights of the inputs that animate a
// property sum to less than 1, the rest is made up by the property's resting value (the
// value it had when it was first bound); above 1 the weights are normalised.
class AnimationMixerPlayable final : public AnimationPlayable {
protected:
    void Accumulate(AnimationEvaluation& evaluation, float weight) override;

private:
    friend class AnimationGraph; // nodes are made by their graph only, which keeps their state
    AnimationMixerPlayable(AnimationGraph& graph, int inputCount) : AnimationPlayable(graph, inputCount) {}
};

} // namespace engine
