#pragma once
#include "engine/anim/AnimationCurve.h"

namespace convoy {

class AnimationCurveExtension {
public:
    // Time of the first / last key; 0 for a curve without keys.
    static float StartTime(const engine::AnimationCurve& curve) {
        return curve.keys().empty() ? 0.0f : curve.keys().front().time;
    }
    static float EndTime(const engine::AnimationCurve& curve) {
        return curve.keys().empty() ? 0.0f : curve.keys().back().time;
    }
};

} // namespace convoy
