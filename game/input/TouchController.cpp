/*
 * Turns the phase of touch 0 into a gesture result, one step per Update. TouchStart clears the old
 * state and records the origin, Touching keeps a provisional tap or swipe in m_CurrTouchType, and
 * TouchUp copies that into m_TouchType unless the touch qualifies as a flick. TouchUp does not
 * clear anything itself: it sets m_IsResetParam, and the next Update does the clearing.
 */
#include "game/input/TouchController.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace convoy {

namespace {

// The count is checked first because touch 0 exists only while a finger is reported.
bool FirstTouchIn(engine::TouchPhase a, engine::TouchPhase b) {
    if (engine::Input::touchCount() <= 0) return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    return phase == a || phase == b;
}

} // namespace

const TouchParam& TouchController::Param() const {
    // Static, so that the returned reference outlives the call.
    static const TouchParam kDefaults;
    return m_TouchParam ? *m_TouchParam : kDefaults;
}

engine::Vector2 TouchController::CurrentPosition() {
    return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Vector2::zero;
}

bool TouchController::IsTouch() const {
    return engine::Input::touchCount() > 0;
}
bool TouchController::IsTouchDown() const {
    return FirstTouchIn(engine::TouchPhase::Began, engine::TouchPhase::Began);
}
bool TouchController::IsTouching() const {
    return FirstTouchIn(engine::TouchPhase::Moved, engine::TouchPhase::Stationary);
}
bool TouchController::IsTouchUp() const {
    return FirstTouchIn(engine::TouchPhase::Ended, engine::TouchPhase::Canceled);
}

void TouchController::ResetParam() {
    m_TouchTime = 0.0f;
    m_TouchType = TouchType::None;
    m_CurrTouchType = TouchType::None;
    m_SwipeDir = engine::Vector2::zero;
    m_SwipeRange = engine::Vector2::zero;
    m_FlickRange = engine::Vector2::zero;
    m_FlickAngle = 0.0f;
    m_IsResetParam = false;
}

void TouchController::TouchStart() {
    ResetParam();
    const engine::Vector2 pos = CurrentPosition();
    m_TouchStartPosition = pos;
    m_TouchSwipePosition = pos;
    m_TouchEndPosition = pos;
    m_CurrTouchType = TouchType::Tap;
}

void TouchController::Touching() {
    m_TouchTime += engine::Time::deltaTime();
    m_TouchSwipePosition = CurrentPosition();
    const engine::Vector2 d = m_TouchSwipePosition - m_TouchStartPosition;
    m_SwipeRange = {std::fabs(d.x), std::fabs(d.y)};
    const engine::Vector2 minRange = Param().SwipeMinRange();
    const bool short_ = m_SwipeRange.x < minRange.x && m_SwipeRange.y < minRange.y;
    m_CurrTouchType = short_ ? TouchType::Tap : TouchType::Swipe;
    m_SwipeDir = d;
}

void TouchController::TouchUp() {
    m_TouchType = m_CurrTouchType;
    m_IsResetParam = true;
    m_TouchEndPosition = CurrentPosition();
    if (Param().FlickMaxTime() < m_TouchTime) return;
    const engine::Vector2 d = m_TouchEndPosition - m_TouchStartPosition;
    m_FlickRange = {std::fabs(d.x), std::fabs(d.y)};
    const engine::Vector2 minRange = Param().FlickMinRange();
    // With the default thresholds, a quick 40 pixel move to the right is still a tap to Touching
    // (40 is under 50) but passes as a flick here (40 is not under 30).
    if (m_FlickRange.x < minRange.x && m_FlickRange.y < minRange.y) {
        m_FlickRange = engine::Vector2::zero;
        return;
    }
    m_TouchType = TouchType::Flick;
    // 0 is straight up the screen, 90 to the right.
    float angle = engine::PortableMath::Atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
    // Atan2 gives -180 to 180 degrees: a flick straight left comes out as -90 and becomes 270.
    if (angle < 0.0f) angle += 360.0f;
    m_FlickAngle = angle;
}

// Only the origin moves. m_TouchTime runs on, so the flick limit still counts from first contact.
void TouchController::UpdateTouchStartPosition() {
    m_TouchStartPosition = CurrentPosition();
}

void TouchController::Update() {
    // Must come before the phase is handled, or it would wipe a touch that begins in this same
    // update.
    if (m_IsResetParam) ResetParam();
    if (IsTouchDown())
        TouchStart();
    else if (IsTouching())
        Touching();
    else if (IsTouchUp())
        TouchUp();
}

} // namespace convoy
