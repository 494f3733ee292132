#pragma once
// The game's one touch source. Every frame it classifies the first touch on the screen,
// keeps one shared record of where it is and how it moved, and raises Begin, Middle or End
// with that record. Further fingers are never looked at.
//
// The record is shared: every subscriber receives the same object and may keep it; it then
// holds the values of the latest update. It is handed out as a shared pointer so that a
// keeper never reads freed memory if the manager goes first.
#include <memory>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace convoy {

class InputManager : public SingletonBehaviour<InputManager> {
public:
    enum class TouchState : int { None = 0, Begin = 1, Middle = 2, End = 3 };

    class TouchInfo {
    public:
        engine::Vector2 ScreenPoint() const { return m_ScreenPoint; }
        void SetScreenPoint(const engine::Vector2& point) { m_ScreenPoint = point; }
        // Pixels moved since the previous frame.
        engine::Vector2 DeltaScreenPoint() const { return m_DeltaScreenPoint; }
        void SetDeltaScreenPoint(const engine::Vector2& delta) { m_DeltaScreenPoint = delta; }
        // Current position minus where the touch began.
        engine::Vector2 Direction() const { return m_Direction; }
        void SetDirection(const engine::Vector2& direction) { m_Direction = direction; }

        // The screen values divided by the screen size; each read refreshes its cache.
        engine::Vector2 ViewportPoint() const;
        engine::Vector2 DeltaViewportPoint() const;

    private:
        engine::Vector2 m_ScreenPoint;
        engine::Vector2 m_DeltaScreenPoint;
        engine::Vector2 m_Direction;
        mutable engine::Vector2 m_ViewportPoint;
        mutable engine::Vector3 m_DeltaViewportPoint;
    };
    using TouchInfoPtr = std::shared_ptr<TouchInfo>;

    InputManager();

    engine::Event<const TouchInfoPtr&> Begin;
    engine::Event<const TouchInfoPtr&> Middle;
    engine::Event<const TouchInfoPtr&> End;

    TouchState CurrentTouchState() const { return m_CurrentTouchState; }
    const TouchInfoPtr& Info() const { return m_TouchInfo; }

    TouchState GetTouchState() const;
    engine::Vector2 GetTouchPos() const;

    void Awake() override;
    void Update() override;

private:
    engine::Vector2 m_TouchStartPos;
    TouchInfoPtr m_TouchInfo;
    TouchState m_CurrentTouchState = TouchState::None;
};

} // namespace convoy
