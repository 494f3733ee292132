/*
 * Freezes game time while the application is away and until a new touch after its return. GoAway,
 * ComeBack and Poll step through Away, WaitingForTouch and Running; Poll has to be called
 * repeatedly for the game to resume.
 */
#include "engine/core/AppPause.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
AppPause::State g_State = AppPause::State::Running;
float g_SavedTimeScale = 1.0f;
} // namespace

AppPause::State AppPause::state() {
    return g_State;
}

void AppPause::GoAway() {
    // Leaving again while still waiting for a touch must not save the 0 set here as the scale to
    // restore.
    if (g_State == State::Running) {
        g_SavedTimeScale = Time::timeScale();
        Time::SetTimeScale(0);
        Log::Info("pause: paused while the game is away");
    }
    g_State = State::Away;
    Application::SetFocused(false);
}

void AppPause::ComeBack() {
    if (g_State != State::Away) return;
    g_State = State::WaitingForTouch;
    Application::SetFocused(true);
    Log::Info("pause: back, waiting for a touch");
}

void AppPause::Poll() {
    if (g_State != State::WaitingForTouch) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        // A finger already held down does not resume the game.
        if (Input::GetTouch(i).phase != TouchPhase::Began) continue;
        g_State = State::Running;
        // Unless the game set a time scale of its own meanwhile.
        if (Time::timeScale() == 0) Time::SetTimeScale(g_SavedTimeScale);
        Log::Info("pause: resumed");
        return;
    }
}

void AppPause::Reset() {
    g_State = State::Running;
    g_SavedTimeScale = 1.0f;
}

} // namespace engine
