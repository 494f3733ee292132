#pragma once
// What the window's events mean to the game: the left mouse button is the first finger (the
// mouse acts as a touch), SDL finger events are touches of their own that never disturb it,
// Escape quits, M mutes, F11 asks for full screen. Losing focus or being minimised pauses the
// game (AppPause::GoAway) and lifts every finger at once, so a drag never sticks while the
// player is away; getting both back tells AppPause, where play waits for the first touch.
#include <SDL.h>

#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class DesktopInput {
public:
    enum class Request { None, ToggleFullscreen };

    // Window size in points and drawable size in pixels: mouse and finger events arrive in
    // the first, the game works in the second.
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Sets the input modes the desktop needs; again after an engine reset forgot them.
    static void Configure();

    Request Handle(const SDL_Event& event);

    // Away: presses are not taken, and the window redraws slowly.
    bool paused() const { return m_Paused; }
    // Lifts the mouse finger and every SDL finger where they last were.
    void LiftAll();

private:
    struct Finger {
        SDL_FingerID id;
        int pointer;
        Vector2 position;
    };
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromFinger(float x, float y) const;
    void UpdatePause();

    float m_ScaleX = 1, m_ScaleY = 1;
    int m_DrawableWidth = 1, m_DrawableHeight = 1;
    bool m_MouseDown = false;
    std::vector<Finger> m_Fingers;
    int m_NextPointer = 1;
    bool m_Focused = true;
    bool m_Minimised = false;
    bool m_Paused = false;
};

} // namespace engine
