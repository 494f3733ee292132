#pragma once
// Thresholds of the gesture classifier, in seconds and screen pixels.
#include "engine/core/Vector2.h"

namespace convoy {

class TouchParam {
public:
    float FlickMaxTime() const { return m_FlickMaxTime; }
    engine::Vector2 FlickMinRange() const { return m_FlickMinRange; }
    engine::Vector2 SwipeMinRange() const { return m_SwipeMinRange; }

    // Editor-set.
    // Longest touch that can still be a flick.
    float m_FlickMaxTime = 0.3f;
    // A flick must travel this far on at least one axis.
    engine::Vector2 m_FlickMinRange{30.0f, 30.0f};
    // A held touch that has travelled this far on at least one axis is a swipe.
    engine::Vector2 m_SwipeMinRange{50.0f, 50.0f};
};

} // namespace convoy
