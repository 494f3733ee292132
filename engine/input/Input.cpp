/*
 * Turns raw pointer, mouse and text events into one consistent view of input per frame. The
 * platform calls append to a queue, and Update runs the feeders, ages last frame's touches and
 * buttons, applies the queue in arrival order, works out deltas and finally copies the touches
 * into the snapshot that the game side reads. Presses and releases that arrive together are spread
 * over two frames through pending flags. All functions share one state object reached through
 * State(), which also keeps the update hook registered.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

namespace {

// Two taps count as one multi-tap when the second begins this soon after the first ended
// and this close to it.
constexpr double kMultiTapSeconds = 0.5;
constexpr float kMultiTapInches = 0.25f;
// The mouse, when it acts as a touch, uses a pointer key no platform id collides with.
constexpr int kMousePointerKey = -0x7fff;
constexpr int kMouseButtons = 3;

enum class EventKind { PointerDown, PointerMove, PointerUp, PointerCancel, MouseMove, MouseDown, MouseUp, Text };

// One raw event, held in arrival order until Update applies it. Mouse button events carry no
// useful position; they act at the mouse position current when they are applied.
struct QueuedEvent {
    EventKind kind;
    int id = 0; // pointer id, or mouse button
    Vector2 position;
    std::string text;
};

// Bookkeeping around one public Touch. The key is the platform's pointer id, used to match later
// events, while touch.fingerId is the small id the game sees.
struct TouchRecord {
    int key = 0;
    Touch touch;
    Vector2 lastFramePosition;
    double lastChangeTime = 0;
    bool beganThisFrame = false;
    // A release that arrived on the touch's first frame shows on the next one.
    bool pendingEnd = false;
    bool pendingCancel = false;
    Vector2 pendingEndPosition;
};

struct MouseButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
    // Set when the release came in the same frame as the press; held stays true until the next
    // update turns it into up.
    bool pendingUp = false;
};

// Everything the input code remembers, kept in one value so that a reset is a single assignment.
struct InputState {
    std::vector<QueuedEvent> queue;
    std::vector<TouchRecord> touches;
    std::vector<int> ignoredKeys; // pointers dropped while multi-touch is off
    std::vector<Touch> snapshot;
    std::array<MouseButtonState, kMouseButtons> buttons{};
    Vector2 mousePosition;
    std::string inputString;
    struct Feeder {
        std::uint64_t id;
        std::function<void()> fn;
    };
    std::vector<Feeder> feeders;
    std::uint64_t nextFeeder = 0;
    long long lastFrame = -1;
    bool touchSupported = true;
    bool mousePresent = false;
    bool mouseActsAsTouch = false;
    bool simulateMouse = true;
    bool multiTouch = true;
    // Far enough in the past that the first touch cannot count as a repeated tap.
    double lastTapEndTime = -1e9;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
};

InputState g_State;
std::uint64_t g_Hook = 0;

// The poll hook doubles as a reset detector: FrameLoop::Reset removes every hook, so a
// missing hook means the engine was reset and input starts over.
InputState& State() {
    if (!FrameLoop::HasHook(g_Hook)) {
        // The state is cleared before the new hook is added, so nothing from before the reset
        // survives. Every access goes through here, which is why the first use of input after a
        // reset is enough to restart it.
        g_State = InputState{};
        g_Hook = FrameLoop::AddHook(FramePhase::PollInput, [] { Input::Update(); });
    }
    return g_State;
}

void Enqueue(EventKind kind, int id, const Vector2& position) {
    State().queue.push_back({kind, id, position, {}});
}

TouchRecord* FindTouch(InputState& s, int key) {
    for (auto& t : s.touches)
        if (t.key == key) return &t;
    return nullptr;
}

// Touches that are ending still hold their ids until they are removed, so two entries in one
// snapshot cannot share an id. With 0 and 2 in use the result is 1.
int LowestFreeFingerId(const InputState& s) {
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(s.touches.begin(), s.touches.end(), [id](const TouchRecord& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

// True as soon as a release or cancel has been accepted, even if it is not yet visible in the
// phase. Later moves and releases for such a touch are ignored.
bool Ending(const TouchRecord& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled || t.pendingEnd ||
           t.pendingCancel;
}

void PointerDownNow(InputState& s, int key, const Vector2& position, double now) {
    if (TouchRecord* existing = FindTouch(s, key)) {
        // A second press without a release in between: the platform lost an event.
        if (!Ending(*existing)) existing->touch.position = position;
        return;
    }
    // Touches that are already ending do not count, so with multi-touch off a new finger may land
    // in the frame the old one lifts.
    const bool anyDown = std::any_of(s.touches.begin(), s.touches.end(), [](const TouchRecord& t) { return !Ending(t); });
    if (!s.multiTouch && anyDown) {
        // Remembered so that the matching release is swallowed too. Moves need no such check
        // because no record exists for the key.
        s.ignoredKeys.push_back(key);
        return;
    }
    TouchRecord r;
    r.key = key;
    r.touch.fingerId = LowestFreeFingerId(s);
    r.touch.position = position;
    r.touch.rawPosition = position;
    r.touch.phase = TouchPhase::Began;
    // The distance is scaled by screen density: at 96 dpi the radius is 0.25 * 96 = 24 pixels, and
    // the squared distance is compared with 576.
    const float near = kMultiTapInches * Screen::dpi();
    const bool multiTap = now - s.lastTapEndTime <= kMultiTapSeconds &&
                          (position - s.lastTapPosition).SqrMagnitude() <= near * near;
    // Counts on from the last ended touch: a tap, then a quick second and third at the same spot,
    // give 1, 2 and 3.
    r.touch.tapCount = multiTap ? s.lastTapCount + 1 : 1;
    r.lastFramePosition = position;
    r.lastChangeTime = now;
    r.beganThisFrame = true;
    s.touches.push_back(r);
}

void PointerMoveNow(InputState& s, int key, const Vector2& position) {
    TouchRecord* t = FindTouch(s, key);
    if (!t || Ending(*t)) return;
    t->touch.position = position;
}

// A null position, as for a cancel, keeps the touch where it last was.
void PointerEndNow(InputState& s, int key, const Vector2* position, bool cancel) {
    if (auto it = std::find(s.ignoredKeys.begin(), s.ignoredKeys.end(), key); it != s.ignoredKeys.end()) {
        s.ignoredKeys.erase(it);
        return;
    }
    TouchRecord* t = FindTouch(s, key);
    if (!t || Ending(*t)) return;
    const Vector2 at = position ? *position : t->touch.position;
    // Began must stay visible for this whole frame, so the ending and its position are only stored
    // here. The next update moves them into the touch.
    if (t->beganThisFrame) {
        (cancel ? t->pendingCancel : t->pendingEnd) = true;
        t->pendingEndPosition = at;
        return;
    }
    t->touch.position = at;
    t->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
}

void MouseButtonNow(InputState& s, int button, bool press, double now) {
    if (button < 0 || button >= kMouseButtons) return;
    MouseButtonState& b = s.buttons[button];
    if (press) {
        // A repeated press while held is ignored, so down is not raised twice. This includes a
        // press that follows a release still pending.
        if (b.held) return;
        b.held = true;
        b.down = true;
        if (button == 0 && s.mouseActsAsTouch) PointerDownNow(s, kMousePointerKey, s.mousePosition, now);
    } else {
        // Ignores a release without a press, and a second one while the first is pending.
        if (!b.held || b.pendingUp) return;
        if (b.down) {
            b.pendingUp = true; // pressed this frame: the release shows next frame
        } else {
            b.held = false;
            b.up = true;
        }
        if (button == 0 && s.mouseActsAsTouch) PointerEndNow(s, kMousePointerKey, &s.mousePosition, false);
    }
}

} // namespace

// --- Game side ---------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(State().snapshot.size()); }

Touch Input::GetTouch(int index) {
    const auto& snapshot = State().snapshot;
    if (index < 0 || index >= static_cast<int>(snapshot.size())) {
        Log::Error(Format("Input.GetTouch: index {0} is out of range (touchCount is {1})", index,
                          static_cast<int>(snapshot.size())));
        return {};
    }
    // Returns a copy, which later updates do not change.
    return snapshot[static_cast<std::size_t>(index)];
}

bool Input::touchSupported() { return State().touchSupported; }
bool Input::multiTouchEnabled() { return State().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouch = enabled; }

bool Input::GetMouseButton(int button) {
    // The range test comes first because it guards the array index.
    return button >= 0 && button < kMouseButtons && State().buttons[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kMouseButtons && State().buttons[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kMouseButtons && State().buttons[button].up;
}
Vector3 Input::mousePosition() {
    const Vector2 p = State().mousePosition;
    return {p.x, p.y, 0.0f};
}
bool Input::mousePresent() { return State().mousePresent; }
// The reference is to live state: the text is replaced at the next update, so copy it to keep it
// longer.
const std::string& Input::inputString() { return State().inputString; }

// --- Platform side -----------------------------------------------------------------------

void Input::PointerDown(int pointerId, const Vector2& position) { Enqueue(EventKind::PointerDown, pointerId, position); }
void Input::PointerMove(int pointerId, const Vector2& position) { Enqueue(EventKind::PointerMove, pointerId, position); }
void Input::PointerUp(int pointerId, const Vector2& position) { Enqueue(EventKind::PointerUp, pointerId, position); }
// The empty position is not used; the touch is canceled where it was.
void Input::PointerCancel(int pointerId) { Enqueue(EventKind::PointerCancel, pointerId, {}); }
void Input::MouseMove(const Vector2& position) { Enqueue(EventKind::MouseMove, 0, position); }
// The button acts at the mouse position reached when the queue gets to it, so feed the MouseMove
// before the press.
void Input::MouseButtonDown(int button) { Enqueue(EventKind::MouseDown, button, {}); }
void Input::MouseButtonUp(int button) { Enqueue(EventKind::MouseUp, button, {}); }
void Input::TypeText(std::string_view utf8) { State().queue.push_back({EventKind::Text, 0, {}, std::string(utf8)}); }

// These settings change at once rather than through the queue, so they already apply to events
// that are waiting.
void Input::SetTouchSupported(bool supported) { State().touchSupported = supported; }
void Input::SetMousePresent(bool present) { State().mousePresent = present; }
void Input::SetMouseActsAsTouch(bool on) { State().mouseActsAsTouch = on; }
bool Input::mouseActsAsTouch() { return State().mouseActsAsTouch; }
void Input::SetSimulateMouseWithTouches(bool on) { State().simulateMouse = on; }
bool Input::simulateMouseWithTouches() { return State().simulateMouse; }

std::uint64_t Input::AddFeeder(std::function<void()> feeder) {
    InputState& s = State();
    // Ids start at 1, which leaves 0 free for callers to mean not registered.
    s.feeders.push_back({++s.nextFeeder, std::move(feeder)});
    return s.nextFeeder;
}

void Input::RemoveFeeder(std::uint64_t id) {
    auto& feeders = State().feeders;
    for (auto& f : feeders)
        if (f.id == id) f.fn = nullptr; // compacted at the next update; safe from inside a feeder
}

void Input::Update() {
    InputState& s = State();
    const long long frame = Time::frameCount();
    // The frame number is stored before any feeder runs, so a feeder that calls Update returns
    // here instead of recursing.
    if (frame == s.lastFrame) return;
    s.lastFrame = frame;
    const double now = Time::unscaledTime();

    // An index loop, because a feeder may add another and make the vector reallocate. One added
    // this way still runs in this pass.
    for (std::size_t i = 0; i < s.feeders.size(); ++i)
        if (s.feeders[i].fn) {
            // A copy keeps the callable alive while it runs, even if it removes itself or the
            // vector moves.
            auto fn = s.feeders[i].fn;
            fn();
        }
    std::erase_if(s.feeders, [](const InputState::Feeder& f) { return !f.fn; });

    // Last frame's ended touches are gone; remember the latest ending for multi-taps.
    for (const auto& t : s.touches)
        if (t.touch.phase == TouchPhase::Ended) {
            // Must happen before the erase below drops these records. Canceled touches are not
            // recorded, so they do not start a multi-tap.
            s.lastTapEndTime = now;
            s.lastTapPosition = t.touch.position;
            s.lastTapCount = t.touch.tapCount;
        }
    std::erase_if(s.touches, [](const TouchRecord& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        // Taken before a pending end position is applied, so the delta of the final frame includes
        // the jump to the release point.
        t.lastFramePosition = t.touch.position;
        t.beganThisFrame = false;
        if (t.pendingEnd || t.pendingCancel) {
            t.touch.position = t.pendingEndPosition;
            t.touch.phase = t.pendingCancel ? TouchPhase::Canceled : TouchPhase::Ended;
            t.pendingEnd = t.pendingCancel = false;
        } else {
            t.touch.phase = TouchPhase::Stationary; // Moved below if it moves
        }
    }
    // The down and up flags last one frame. For a press and release fed before frame 10, down
    // shows on frame 10 and up on frame 11, with held true only on frame 10.
    for (auto& b : s.buttons) {
        b.down = false;
        b.up = false;
        if (b.pendingUp) {
            b.pendingUp = false;
            b.held = false;
            b.up = true;
        }
    }
    // Cleared before the queue is applied, since Text events append to it.
    s.inputString.clear();

    // Any actual mouse event this frame turns off the touch-to-mouse simulation below.
    bool realMouse = false;
    for (const QueuedEvent& e : s.queue) {
        switch (e.kind) {
        case EventKind::PointerDown: PointerDownNow(s, e.id, e.position, now); break;
        case EventKind::PointerMove: PointerMoveNow(s, e.id, e.position); break;
        case EventKind::PointerUp: PointerEndNow(s, e.id, &e.position, false); break;
        case EventKind::PointerCancel: PointerEndNow(s, e.id, nullptr, true); break;
        case EventKind::MouseMove:
            realMouse = true;
            s.mousePosition = e.position;
            if (s.mouseActsAsTouch && s.buttons[0].held) PointerMoveNow(s, kMousePointerKey, e.position);
            break;
        case EventKind::MouseDown:
            realMouse = true;
            MouseButtonNow(s, e.id, true, now);
            break;
        case EventKind::MouseUp:
            realMouse = true;
            MouseButtonNow(s, e.id, false, now);
            break;
        case EventKind::Text: s.inputString += e.text; break;
        }
    }
    // Events sent by the feeders above were in this queue too, so they took effect in this same
    // frame.
    s.queue.clear();

    for (auto& t : s.touches) {
        Touch& touch = t.touch;
        if (touch.phase == TouchPhase::Began) {
            touch.deltaPosition = Vector2::zero;
            touch.deltaTime = 0;
            continue;
        }
        // Exact, not the tolerant comparison, so that very slow drags still count as movement.
        const bool moved = !touch.position.Exact(t.lastFramePosition);
        // Only Stationary is promoted; Ended and Canceled keep their phase even if the position
        // changed.
        if (touch.phase == TouchPhase::Stationary && moved) touch.phase = TouchPhase::Moved;
        touch.deltaPosition = touch.position - t.lastFramePosition;
        if (moved || touch.phase != TouchPhase::Stationary) {
            // A resting touch keeps its previous deltaTime and change time. One that last changed
            // at 1.00 s and moves at 1.25 s gets 0.25, however many still frames lay between.
            touch.deltaTime = static_cast<float>(now - t.lastChangeTime);
            t.lastChangeTime = now;
        }
    }

    // Phones report the first touch as the mouse too, so mouse-reading code keeps working.
    if (s.simulateMouse && !s.mouseActsAsTouch && !s.mousePresent && !realMouse) {
        MouseButtonState& b = s.buttons[0];
        if (!s.touches.empty()) {
            const Touch& first = s.touches.front().touch;
            s.mousePosition = first.position;
            const bool ending = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
            if (first.phase == TouchPhase::Began && !b.held) b.down = true;
            if (ending && b.held) b.up = true;
            b.held = !ending;
        } else if (b.held) {
            // No touch remains to hold the button, so it is released with a visible up.
            b.held = false;
            b.up = true;
        }
    }

    // Readers see only this copy, so events applied later cannot alter what they read in this
    // frame.
    s.snapshot.clear();
    for (const auto& t : s.touches) s.snapshot.push_back(t.touch);
}

void Input::Reset() {
    // Called for its effect: it makes sure the update hook is registered before the state is
    // cleared.
    State();
    g_State = InputState{};
}

} // namespace engine
