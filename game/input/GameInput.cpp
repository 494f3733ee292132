/*
 * Polls the primary button on each InputUpdate and turns its position into tap flags and a slide;
 * SetIsActive gates that polling, and GetSlide reads the stored positions.
 */
#include "game/input/GameInput.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace convoy {

void GameInput::SetIsActive(bool isActive) {
    if (m_isSlide) m_tapDownPos = engine::Input::mousePosition();
    m_isActive = isActive;
}

bool GameInput::GetSlide(engine::Vector3& slide) const {
    slide = (m_tapPos - m_tapDownPos) / engine::Screen::dpi();
    return m_isSlide;
}

void GameInput::InputUpdate() {
    if (!m_isActive) {
        m_isTap = false;
        m_isTapDown = false;
        m_isTapUp = false;
        return;
    }
    m_isTap = engine::Input::GetMouseButton(0);
    m_isTapDown = engine::Input::GetMouseButtonDown(0);
    m_isTapUp = engine::Input::GetMouseButtonUp(0);

    // Judged on last frame's positions, before this frame's are taken.
    if (!m_isSlide &&
        engine::Vector3::Distance(m_tapPos, m_tapDownPos) / engine::Screen::dpi() > SLIDE_START_INCH)
        m_isSlide = true;

    if (m_isTap) m_tapPos = engine::Input::mousePosition();
    // On a press both positions become the same point, so a new touch starts with no travel.
    if (m_isTapDown) m_tapDownPos = engine::Input::mousePosition();
    // Runs last, so a release clears both positions and the next frame's distance test sees zero.
    if (m_isTapUp) {
        m_tapPos = engine::Vector3::zero;
        m_tapDownPos = engine::Vector3::zero;
        m_isSlide = false;
    }
}

} // namespace convoy
