#pragma once
// Classifies the first touch as a tap, swipe or flick. The result of a finished touch stays
// readable until the controller's next update, which clears it.
#include <memory>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Vector2.h"
#include "game/input/TouchParam.h"

namespace convoy {

class TouchController : public SingletonBehaviour<TouchController> {
public:
    enum class TouchType : int { None = 0, Tap = 1, Flick = 2, Swipe = 3 };

    bool IsTouch() const;
    bool IsTouchDown() const;
    bool IsTouching() const;
    bool IsTouchUp() const;

    void ResetParam();
    void TouchStart();
    void Touching();
    void TouchUp();
    // Measures later ranges and directions from where the finger is now.
    void UpdateTouchStartPosition();

    float GetTouchTime() const { return m_TouchTime; }
    float GetFlickAngle() const { return m_FlickAngle; }
    engine::Vector2 GetFlickRange() const { return m_FlickRange; }
    engine::Vector2 GetSwipeDirection() const { return m_SwipeDir; }
    engine::Vector2 GetSwipeRange() const { return m_SwipeRange; }
    // The last finished touch, and the one in progress.
    TouchType GetTouchType() const { return m_TouchType; }
    TouchType GetCurrentTouchType() const { return m_CurrTouchType; }

    void Update() override;

    // Editor-set; the defaults of TouchParam apply without one.
    std::shared_ptr<const TouchParam> m_TouchParam;

private:
    const TouchParam& Param() const;
    static engine::Vector2 CurrentPosition();

    float m_TouchTime = 0.0f;
    engine::Vector2 m_TouchStartPosition;
    engine::Vector2 m_TouchSwipePosition;
    engine::Vector2 m_TouchEndPosition;
    TouchType m_TouchType = TouchType::None;
    TouchType m_CurrTouchType = TouchType::None;
    engine::Vector2 m_SwipeRange;
    engine::Vector2 m_SwipeDir;
    engine::Vector2 m_FlickRange;
    float m_FlickAngle = 0.0f;
    bool m_IsResetParam = false;
};

} // namespace convoy
