/*
 * Forwards evaluation straight to the inputs, scaled by the mixer's own weight.
 */
#include "engine/anim/AnimationMixerPlayable.h"

namespace engine {

void AnimationMixerPlayable::Accumulate(AnimationEvaluation& evaluation, float weight) {
    if (weight <= 0) return;
    EvaluateInputs(evaluation, weight);
}

} // namespace engine
