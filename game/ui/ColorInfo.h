#pragma once
// One step of a colour sequence: the colour, how long to blend to it, how long to hold it.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Color32.h"

namespace convoy {

class ColorInfo {
public:
    ColorInfo() = default;
    ColorInfo(engine::Color32 color, float transitionTime, float displayTime, engine::AnimationCurve curve = {})
        : _color(color), _transitionCurve(std::move(curve)), _transitionTime(transitionTime), _displayTime(displayTime) {}

    engine::Color32 Color() const { return _color; }
    // Carried with the step for the editor; the blend itself is linear.
    const engine::AnimationCurve& TransitionCurve() const { return _transitionCurve; }
    float TransitionTime() const { return _transitionTime; }
    float DisplayTime() const { return _displayTime; }

private:
    engine::Color32 _color;
    engine::AnimationCurve _transitionCurve;
    float _transitionTime = 0.0f;
    float _displayTime = 0.0f;
};

} // namespace convoy
