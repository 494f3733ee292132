#pragma once
// The game's pause while it is away: its window in the background or minimised, its page
// hidden. A platform reports the two moments, GoAway and ComeBack, and nothing else; the
// rest is the same on every platform. Going away stops time (time scale 0). Coming back does
// not start it again: play resumes on the first touch that begins after the return, so a
// drag that was under way when the window came back does not drive on by itself. The game
// shows its "Paused" overlay from state().
//
// The frame loop calls Poll once a frame, after input.
#include "engine/core/Event.h"

namespace engine {

class AppPause {
public:
    enum class State {
        Running,         // not paused
        Away,            // the game is in the background
        WaitingForTouch, // back, paused until a touch begins
    };

    static State state();
    static bool paused() { return state() != State::Running; }

    // The platform: the game went into the background. Again while away changes nothing.
    static void GoAway();
    // The platform: the game is in front again. Only leaves Away.
    static void ComeBack();
    // A touch that began this frame resumes a game that is back.
    static void Poll();

    static void Reset();
};

} // namespace engine
