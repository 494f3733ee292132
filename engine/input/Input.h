#pragma once
// Touches and the mouse as the game reads them, one snapshot per frame.
//
// The platform (or a ScriptedInput in headless runs) feeds raw pointer events at any
// time; they take effect together at the next frame's PollInput phase, so every reader
// in a frame sees the same snapshot. Positions are screen pixels with the origin at the
// bottom-left corner, y up (see Screen.h).
//
// Phases over frames: Began on the first frame of a touch; Moved on a frame in which it
// moved, Stationary on one in which it did not; Ended (or Canceled) on exactly one frame,
// after which the touch is gone. A press and a release fed before the same frame are not
// merged: the touch shows Began on that frame and Ended on the next, so no tap is lost.
// The same holds for mouse buttons (GetMouseButtonDown, then GetMouseButtonUp a frame later).
//
// Finger ids are small integers: a new touch takes the lowest id not in use, as phones
// report them. Touches are listed in the order they began.
//
// Mouse and touch stand in for each other when the platform asks for it:
//   mouseActsAsTouch (desktop): the left button held is a touch, with a finger id like
//     any other; the game's touch code then works with a mouse.
//   simulateMouseWithTouches (default on, as on phones): on a platform without a mouse
//     (mousePresent false, the default), the first touch drives mouse button 0 and the
//     mouse position.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Screen.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // this frame
    Vector2 rawPosition;    // where the touch began
    Vector2 deltaPosition;  // position minus last frame's position (zero on Began)
    float deltaTime = 0;    // unscaled seconds since the touch last changed
    int tapCount = 1;       // 2 for the second of two quick taps at one spot, and so on
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- Game side -------------------------------------------------------------------
    static int touchCount();
    // Index in [0, touchCount()); an index out of range logs an error and returns a
    // default touch rather than reading past the list.
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool multiTouchEnabled();
    // Off: only the first touch is reported; further fingers are ignored until lifted.
    static void SetMultiTouchEnabled(bool enabled);

    // Button 0 is the left (primary) button, 1 the right, 2 the middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool mousePresent();

    // Text typed this frame: UTF-8, with '\b' for a backspace and '\n' for return.
    static const std::string& inputString();

    static DeviceOrientation deviceOrientation() { return Screen::deviceOrientation(); }

    // --- Platform side ---------------------------------------------------------------
    // `pointerId` is the platform's own id for a finger; it is mapped to a finger id.
    static void PointerDown(int pointerId, const Vector2& position);
    static void PointerMove(int pointerId, const Vector2& position);
    static void PointerUp(int pointerId, const Vector2& position);
    static void PointerCancel(int pointerId);
    static void MouseMove(const Vector2& position);
    static void MouseButtonDown(int button); // at the last mouse position
    static void MouseButtonUp(int button);
    static void TypeText(std::string_view utf8);

    static void SetTouchSupported(bool supported);
    static void SetMousePresent(bool present);
    static void SetMouseActsAsTouch(bool on);
    static bool mouseActsAsTouch();
    static void SetSimulateMouseWithTouches(bool on);
    static bool simulateMouseWithTouches();

    // Feeders run at the start of each frame's input update, before the queued events
    // are applied (a ScriptedInput is one). Returns an id for RemoveFeeder.
    static std::uint64_t AddFeeder(std::function<void()> feeder);
    static void RemoveFeeder(std::uint64_t id);

    // Builds this frame's snapshot; runs once per frame (later calls in the same frame do
    // nothing). The PollInput hook calls it; the UI's pointer routing calls it first too.
    static void Update();

    // Forgets all touches, buttons, queued events, feeders and settings. An engine reset
    // (FrameLoop::Reset) does the same the next time input is used.
    static void Reset();
};

} // namespace engine
