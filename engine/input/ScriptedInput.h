#pragma once
// A recorded finger for headless runs: timed pointer events replayed into Input.
//
// File format (JSON), either a bare array of events or an object with options:
//   [ {"t": 0.5, "type": "down", "x": 270, "y": 800},
//     {"t": 0.6, "type": "move", "x": 300, "y": 800},
//     {"frame": 90, "type": "up", "x": 300, "y": 800} ]
//   {"origin": "bottom-left", "events": [ ... ]}
// Each event has exactly one of "t" (seconds of game time, Time::time) or "frame"
// (Time::frameCount, the first frame being 1), a "type" of "down", "move", "up" or
// "cancel", a position "x", "y" in screen pixels (not needed for "cancel") and an
// optional pointer "id" (default 0) for more than one finger.
//
// Coordinates: scripts count from the TOP-LEFT corner with y down by default, as people
// read positions off screenshots and window tools; they are converted to the engine's
// bottom-left convention (y' = Screen::height() - y) when replayed. Positions are never
// rescaled: a script is written for one screen size. "origin": "bottom-left" takes
// positions as engine coordinates unchanged.
//
// Events replay in file order: an event waits until it is due, and the events after it
// wait behind it; all events due by a frame are applied before that frame's snapshot.
// Neighbouring events keyed the same way must not go back in time, a pointer must be
// down before it moves or lifts, and must lift before it goes down again; unknown
// members are errors, so a misspelt key does not silently do nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class ScriptedInput {
public:
    enum class Type { Down, Move, Up, Cancel };
    struct Event {
        bool byFrame = false;
        double time = 0;      // when !byFrame
        long long frame = 0;  // when byFrame
        Type type = Type::Down;
        Vector2 position;     // as written in the script
        int pointerId = 0;
    };

    ScriptedInput() = default;
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // False with a one-line `error` naming the entry ("events[2]: ...") on a bad script;
    // `out` is left as it was then.
    static bool Parse(std::string_view json, ScriptedInput& out, std::string* error);
    static bool LoadFile(const std::string& path, ScriptedInput& out, std::string* error);

    // Starts feeding Input from the next frame's poll on; stops on destruction.
    void Start();
    void Stop();
    bool running() const { return m_Feeder != 0; }
    // Every event has been fed.
    bool finished() const { return m_Next >= m_Events.size(); }

    const std::vector<Event>& events() const { return m_Events; }
    bool topLeftOrigin() const { return m_TopLeft; }

    // Called with each event as it is fed to Input, in the frame it takes effect (a
    // recording of the run keys it by Time::frameCount() then).
    void SetFedListener(std::function<void(const Event&)> listener) { m_FedListener = std::move(listener); }

private:
    void Feed();
    bool Due(const Event& e) const;

    std::vector<Event> m_Events;
    bool m_TopLeft = true;
    std::size_t m_Next = 0;
    std::uint64_t m_Feeder = 0;
    std::function<void(const Event&)> m_FedListener;
};

} // namespace engine
