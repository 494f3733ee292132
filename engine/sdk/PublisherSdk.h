#pragma once
// Local stand-in for the publisher's game-services SDK. It becomes ready on the frame
// after it is started and appends every level event it receives to "events.jsonl" in
// the persistent data directory: one JSON object a line with the event, the level and
// the game time in seconds.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class PublisherSdk {
public:
    using ReadyListener = std::function<void()>;

    static void AddReadyListener(ReadyListener listener);
    // Starts the SDK (again, if it already runs: it reports ready once more).
    static void Initialize();
    static bool IsInitialized();
    static bool IsReady();

    // Level notifications; the completion callbacks are optional.
    static void LevelStarted(std::int64_t level, std::function<void()> done = {});
    static void LevelCompleted(std::int64_t level, std::function<void()> done = {}, const std::string& name = {});
    static void LevelFailed(std::int64_t level, std::function<void()> done = {}, const std::string& name = {});

    struct Event {
        std::string name;
        std::int64_t level;
        double time;
    };
    // Everything sent since the last reset, in order.
    static const std::vector<Event>& SentEvents();
    static std::string EventLogPath();

    // Tests: hold the ready report back to show what waits for it.
    static void SetReadyDelayFrames(int frames);
    static void Reset();
};

} // namespace engine
