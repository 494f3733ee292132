/*
 * Turns SDL window, keyboard, mouse and finger events into calls on the engine's input, audio and
 * application classes. Each event goes through Handle, which answers with a request only when the
 * caller has something to do itself. Window and finger coordinates become drawable pixels with y
 * pointing up, using the sizes last given to SetSizes, so those must be kept current. Focus and
 * minimise events feed one paused state, which blocks new presses and lifts the touches and left
 * button still held.
 */
#include "engine/platform/desktop/DesktopInput.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/core/AppPause.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {

void DesktopInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Clamping to 1 keeps the divisions below finite when a window reports a zero size.
    m_DrawableWidth = std::max(drawableWidth, 1);
    m_DrawableHeight = std::max(drawableHeight, 1);
    m_ScaleX = static_cast<float>(m_DrawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    m_ScaleY = static_cast<float>(m_DrawableHeight) / static_cast<float>(std::max(windowHeight, 1));
}

void DesktopInput::Configure() {
    Input::SetMousePresent(true);
    Input::SetMouseActsAsTouch(true);
    Input::SetTouchSupported(true);
}

// SDL counts y down from the top, so it is flipped here. With an 800x600 window on a 1600x1200
// drawable both scales are 2, and (100, 50) becomes (200, 1100).
Vector2 DesktopInput::FromWindow(float x, float y) const {
    return {x * m_ScaleX, static_cast<float>(m_DrawableHeight) - y * m_ScaleY};
}

Vector2 DesktopInput::FromFinger(float x, float y) const {
    // Finger positions are fractions of the window.
    return {x * static_cast<float>(m_DrawableWidth), static_cast<float>(m_DrawableHeight) * (1.0f - y)};
}

// Ends each tracked press at its last known position. Clearing the records is what lets Handle
// ignore the real releases if they arrive later.
void DesktopInput::LiftAll() {
    if (m_MouseDown) {
        Input::MouseButtonUp(0);
        m_MouseDown = false;
    }
    for (const Finger& f : m_Fingers)
        Input::PointerUp(f.pointer, f.position);
    m_Fingers.clear();
}

void DesktopInput::UpdatePause() {
    // Either cause alone means away, and both must end before the return. Losing focus and then
    // minimising calls GoAway once, because only a change of m_Paused acts.
    const bool away = !m_Focused || m_Minimised;
    if (away && !m_Paused) {
        m_Paused = true;
        AppPause::GoAway();
        LiftAll();
    } else if (!away && m_Paused) {
        m_Paused = false;
        // Play itself waits for the first touch (AppPause).
        AppPause::ComeBack();
    }
}

DesktopInput::Request DesktopInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_Focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_Focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            m_Minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            m_Minimised = false;
            break;
        default:
            break;
        }
        UpdatePause();
        break;
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding F11 or M toggles once.
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
            Application::Quit();
            break;
        case SDLK_F11:
            return Request::ToggleFullscreen;
        case SDLK_m:
            AudioMixer::Get().SetMute(!AudioMixer::Get().mute());
            break;
        case SDLK_BACKSPACE:
            Input::TypeText("\b");
            break;
        case SDLK_RETURN:
            Input::TypeText("\n");
            break;
        default:
            break;
        }
        break;
    case SDL_TEXTINPUT:
        Input::TypeText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. The finger cases handle them, so
        // passing these on would count a touch twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID || m_Paused) break;
        Input::MouseMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Only presses are refused while paused; releases go on to the m_MouseDown check.
        if (down && m_Paused) break;
        const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                           : e.button.button == SDL_BUTTON_RIGHT  ? 1
                           : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                  : -1;
        if (button < 0) break;
        // The pointer moves first, so the button change happens where the click was.
        Input::MouseMove(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (button == 0) {
            // A release that focus loss already delivered is not delivered twice.
            if (down == m_MouseDown) break;
            m_MouseDown = down;
        }
        if (down)
            Input::MouseButtonDown(button);
        else
            Input::MouseButtonUp(button);
        break;
    }
    case SDL_FINGERDOWN: {
        if (m_Paused) break;
        const Vector2 p = FromFinger(e.tfinger.x, e.tfinger.y);
        // Each touch takes a new pointer number, even if SDL reuses a finger id.
        m_Fingers.push_back({e.tfinger.fingerId, m_NextPointer++, p});
        Input::PointerDown(m_Fingers.back().pointer, p);
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto it = std::find_if(m_Fingers.begin(), m_Fingers.end(),
                                     [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
        // A finger that landed during a pause was never recorded, so it also ends here.
        if (it == m_Fingers.end()) break; // lifted already when focus went
        it->position = FromFinger(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERMOTION) {
            Input::PointerMove(it->pointer, it->position);
        } else {
            Input::PointerUp(it->pointer, it->position);
            m_Fingers.erase(it);
        }
        break;
    }
    default:
        break;
    }
    return Request::None;
}

} // namespace engine
