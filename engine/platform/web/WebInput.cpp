/*
 * Turns the page's touch and mouse events into calls on Input, in the game's screen pixels. The
 * browser calls OnTouch and OnMouse with the WebInput that Install passed along, and these sort
 * events by type and hand them to its methods, which convert positions through ToScreen. The
 * scales ToScreen uses come from SetSizes, so positions are right only after it has been given the
 * current canvas size. The finger list and m_MouseDown record what the game believes is held;
 * SetHidden and LiftAll use them to end every touch once.
 */
#include "engine/platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // A touch event also lists fingers that did not change; without this test one finger
        // lifting would lift them all.
        if (!t.isChanged) continue;
        const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            input->TouchDown(t.identifier, x, y);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            input->TouchMove(t.identifier, x, y);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            input->TouchUp(t.identifier, x, y, false);
            break;
        default:
            input->TouchUp(t.identifier, x, y, true);
            break;
        }
    }
    return EM_TRUE; // no scrolling, zooming or mouse events made from touches
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* input = static_cast<WebInput*>(user);
    const double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        input->MouseButton(e->button, true, x, y);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        input->MouseButton(e->button, false, x, y);
        break;
    default:
        input->MouseMove(x, y);
        break;
    }
    return EM_TRUE;
}

} // namespace

void WebInput::Install(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
}

void WebInput::Configure() {
    Input::SetMousePresent(true);
    Input::SetMouseActsAsTouch(true);
    Input::SetTouchSupported(true);
}

// Sizes are raised to at least 1, so an empty canvas never divides by zero. For 400x800 CSS pixels
// and a buffer of 800x1600 both scales are 2, and a touch at (100, 200) becomes (200, 1600 - 400)
// = (200, 1200).
void WebInput::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    m_PixelHeight = std::max(pixelHeight, 1);
    m_ScaleX = static_cast<double>(std::max(pixelWidth, 1)) / std::max(cssWidth, 1.0);
    m_ScaleY = static_cast<double>(m_PixelHeight) / std::max(cssHeight, 1.0);
}

Vector2 WebInput::ToScreen(double x, double y) const {
    // The game's screen has its origin at the bottom-left corner.
    return {static_cast<float>(x * m_ScaleX), static_cast<float>(m_PixelHeight - y * m_ScaleY)};
}

// The result points into m_Fingers, so it holds only until the next push_back or erase.
WebInput::Finger* WebInput::Find(long identifier) {
    const auto it = std::find_if(m_Fingers.begin(), m_Fingers.end(),
                                 [&](const Finger& f) { return f.identifier == identifier; });
    return it == m_Fingers.end() ? nullptr : &*it;
}

void WebInput::TouchDown(long identifier, double x, double y) {
    if (m_Paused || Find(identifier)) return;
    // The browser may use an identifier again after a lift; the counter gives each new touch a
    // pointer number of its own.
    m_Fingers.push_back({identifier, m_NextPointer++, ToScreen(x, y)});
    Input::PointerDown(m_Fingers.back().pointer, m_Fingers.back().position);
}

void WebInput::TouchMove(long identifier, double x, double y) {
    Finger* f = Find(identifier);
    if (!f) return; // lifted already when the page was hidden
    f->position = ToScreen(x, y);
    Input::PointerMove(f->pointer, f->position);
}

void WebInput::TouchUp(long identifier, double x, double y, bool cancelled) {
    Finger* f = Find(identifier);
    if (!f) return;
    f->position = ToScreen(x, y);
    if (cancelled)
        Input::PointerCancel(f->pointer);
    else
        Input::PointerUp(f->pointer, f->position);
    // Erased last, because f points at this element; the subtraction turns the pointer back into
    // an index.
    m_Fingers.erase(m_Fingers.begin() + (f - m_Fingers.data()));
}

void WebInput::MouseMove(double x, double y) {
    if (m_Paused) return;
    Input::MouseMove(ToScreen(x, y));
}

void WebInput::MouseButton(int button, bool down, double x, double y) {
    // The page numbers buttons left, middle, right; the game left, right, middle.
    const int b = button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : -1;
    // Presses are dropped while paused but releases go through. Page button 2 becomes 1 and 1
    // becomes 2; a side button such as 3 becomes -1 and is ignored.
    if (b < 0 || (down && m_Paused)) return;
    // The position goes first, so the button changes where the event happened and not at the last
    // move.
    Input::MouseMove(ToScreen(x, y));
    if (b == 0) {
        // A release that hiding the page already delivered is not delivered twice.
        if (down == m_MouseDown) return;
        m_MouseDown = down;
    }
    if (down)
        Input::MouseButtonDown(b);
    else
        Input::MouseButtonUp(b);
}

// Fingers end as ordinary releases at their last known position, not as cancels. With the list
// empty, a later TouchUp from the browser finds nothing and is ignored.
void WebInput::LiftAll() {
    if (m_MouseDown) {
        Input::MouseButtonUp(0);
        m_MouseDown = false;
    }
    for (const Finger& f : m_Fingers)
        Input::PointerUp(f.pointer, f.position);
    m_Fingers.clear();
}

void WebInput::SetHidden(bool hidden) {
    // Acts only on a change of state. A repeated hidden event would otherwise save the time scale
    // 0 set here and lose the real one. A game already at 0 when hidden stays at 0 on return.
    if (hidden && !m_Paused) {
        m_Paused = true;
        m_SavedTimeScale = Time::timeScale();
        Time::SetTimeScale(0);
        Application::SetFocused(false);
        LiftAll();
        Log::Info("web: paused while the page is hidden");
    } else if (!hidden && m_Paused) {
        m_Paused = false;
        // Unless the game set a time scale of its own meanwhile.
        if (Time::timeScale() == 0) Time::SetTimeScale(m_SavedTimeScale);
        Application::SetFocused(true);
        Log::Info("web: resumed");
    }
}

} // namespace engine
