#pragma once
// A polling reader of taps and slides on the primary mouse button; its owner calls
// InputUpdate once a frame. Slides are measured in inches so that they feel the same on
// every screen density.
#include "engine/core/Vector3.h"

namespace convoy {

class GameInput {
public:
    // A slide starts once the pointer has moved this far (inches) from where it went down.
    static constexpr float SLIDE_START_INCH = 0.1f;

    bool IsTap() const { return m_isTap; }
    bool IsTapDown() const { return m_isTapDown; }
    bool IsTapUp() const { return m_isTapUp; }
    engine::Vector3 TapPos() const { return m_tapPos; }
    engine::Vector3 TapDownPos() const { return m_tapDownPos; }

    bool IsActive() const { return m_isActive; }
    // A slide in progress is measured anew from the current pointer position.
    void SetIsActive(bool isActive);

    // The pointer's travel since the press, in inches; returns whether it counts as a slide.
    bool GetSlide(engine::Vector3& slide) const;

    void InputUpdate();

private:
    bool m_isTap = false;
    bool m_isTapDown = false;
    bool m_isTapUp = false;
    engine::Vector3 m_tapPos;
    engine::Vector3 m_tapDownPos;
    bool m_isSlide = false;
    engine::Vector3 m_slide;
    bool m_isActive = false;
};

} // namespace convoy
