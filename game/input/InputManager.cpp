/*
 * Update classifies the first touch, rewrites the one shared TouchInfo from it, and then raises
 * the event that matches. The start position taken at Begin is the base for Direction until the
 * touch ends, while ScreenPoint doubles as last frame's position for the delta. Viewport values
 * are worked out only when they are read.
 */
#include "game/input/InputManager.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace convoy {

namespace {

// Indexed by touch phase number: Began, Moved, Stationary, Ended, Canceled.
constexpr std::array<InputManager::TouchState, 5> kStateOfPhase{
    InputManager::TouchState::Begin, InputManager::TouchState::Middle, InputManager::TouchState::Middle,
    InputManager::TouchState::End, InputManager::TouchState::End};

engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

} // namespace

engine::Vector2 InputManager::TouchInfo::ViewportPoint() const {
    m_ViewportPoint = m_ScreenPoint / ScreenSize();
    return m_ViewportPoint;
}

engine::Vector2 InputManager::TouchInfo::DeltaViewportPoint() const {
    const engine::Vector2 delta = m_DeltaScreenPoint / ScreenSize();
    m_DeltaViewportPoint.x = delta.x;
    m_DeltaViewportPoint.y = delta.y;
    return delta;
}

// Made here and not in Awake, so Info is never null for a subscriber that comes early.
InputManager::InputManager() : m_TouchInfo(std::make_shared<TouchInfo>()) {}

void InputManager::Awake() {
    SingletonBehaviour<InputManager>::Awake();
    m_TouchStartPos = engine::Vector2::zero;
}

InputManager::TouchState InputManager::GetTouchState() const {
    if (engine::Input::touchCount() <= 0) return TouchState::None;
    const int phase = static_cast<int>(engine::Input::GetTouch(0).phase);
    // A phase number outside the table counts as no touch, which keeps the index below in range.
    if (phase < 0 || phase >= static_cast<int>(kStateOfPhase.size())) return TouchState::None;
    return kStateOfPhase[static_cast<std::size_t>(phase)];
}

engine::Vector2 InputManager::GetTouchPos() const {
    if (GetTouchState() == TouchState::None) return engine::Vector2::zero;
    return engine::Input::GetTouch(0).position;
}

void InputManager::Update() {
    m_CurrentTouchState = GetTouchState();
    const engine::Vector2 pos = GetTouchPos();
    TouchInfo& info = *m_TouchInfo;
    switch (m_CurrentTouchState) {
    case TouchState::Begin:
        m_TouchStartPos = pos;
        info.SetScreenPoint(pos);
        info.SetDeltaScreenPoint(engine::Vector2::zero);
        info.SetDirection(engine::Vector2::zero);
        Begin.Raise(m_TouchInfo);
        break;
    case TouchState::Middle:
    case TouchState::End:
        // The delta needs the old ScreenPoint, so it is taken before the overwrite: from (100,
        // 200) to (110, 205) it is (10, 5).
        info.SetDeltaScreenPoint(pos - info.ScreenPoint());
        info.SetScreenPoint(pos);
        info.SetDirection(pos - m_TouchStartPos);
        if (m_CurrentTouchState == TouchState::Middle)
            Middle.Raise(m_TouchInfo);
        else
            End.Raise(m_TouchInfo);
        break;
    case TouchState::None:
        // No event is raised here; anyone keeping the record simply sees it go to zero.
        info.SetScreenPoint(engine::Vector2::zero);
        info.SetDeltaScreenPoint(engine::Vector2::zero);
        info.SetDirection(engine::Vector2::zero);
        break;
    }
}

} // namespace convoy
