/*
 * Runs a delayed start-up and an event log over one shared state. Initialize installs a frame hook
 * that, once the due frame arrives, marks the SDK ready, calls the listeners and is removed. Level
 * notifications do not wait for readiness: each is kept in memory, appended to the log file and
 * then confirmed through its callback.
 */
#include "engine/sdk/PublisherSdk.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

namespace {
struct State {
    std::vector<PublisherSdk::ReadyListener> listeners;
    std::vector<PublisherSdk::Event> events;
    bool initialized = false;
    bool ready = false;
    int readyDelayFrames = 1;
    long long readyAtFrame = 0;
    std::uint64_t hook = 0;
};
State g_Sdk;

void ReportReadyWhenDue() {
    if (g_Sdk.ready || Time::frameCount() < g_Sdk.readyAtFrame) return;
    g_Sdk.ready = true;
    auto listeners = g_Sdk.listeners; // a listener may add another
    for (auto& l : listeners)
        if (l) l();
    FrameLoop::RemoveHook(g_Sdk.hook);
    g_Sdk.hook = 0;
}

void Record(const char* name, std::int64_t level, const std::function<void()>& done) {
    const double time = Time::unscaledTime();
    g_Sdk.events.push_back({name, level, time});
    nlohmann::ordered_json line;
    line["event"] = name;
    line["level"] = level;
    // Rounded to milliseconds for the file only: 1.23456 is written as 1.235, while the event in
    // memory keeps the full value.
    line["time"] = std::round(time * 1000.0) / 1000.0;
    std::string error;
    const std::string path = PublisherSdk::EventLogPath();
    // A failed write is only logged; the event stays in memory and the callback still runs.
    if (!File::AppendLine(path, line.dump(), &error)) Log::Error("publisher sdk: " + error);
    if (done) done();
}
} // namespace

void PublisherSdk::AddReadyListener(ReadyListener listener) { g_Sdk.listeners.push_back(std::move(listener)); }

void PublisherSdk::Initialize() {
    g_Sdk.initialized = true;
    g_Sdk.ready = false;
    // The delay is read here, so a later change waits for the next Initialize. At frame 10 with a
    // delay of 3, the report is due from frame 13.
    g_Sdk.readyAtFrame = Time::frameCount() + g_Sdk.readyDelayFrames;
    if (g_Sdk.hook) FrameLoop::RemoveHook(g_Sdk.hook);
    g_Sdk.hook = FrameLoop::AddHook(FramePhase::PollInput, ReportReadyWhenDue);
}

bool PublisherSdk::IsInitialized() { return g_Sdk.initialized; }
bool PublisherSdk::IsReady() { return g_Sdk.ready; }

void PublisherSdk::LevelStarted(std::int64_t level, std::function<void()> done) { Record("level_started", level, done); }
void PublisherSdk::LevelCompleted(std::int64_t level, std::function<void()> done, const std::string&) {
    Record("level_completed", level, done);
}
void PublisherSdk::LevelFailed(std::int64_t level, std::function<void()> done, const std::string&) {
    Record("level_failed", level, done);
}

const std::vector<PublisherSdk::Event>& PublisherSdk::SentEvents() { return g_Sdk.events; }
std::string PublisherSdk::EventLogPath() { return Application::persistentDataPath() + "/events.jsonl"; }
// Anything below 1 becomes 1, which keeps the report out of the frame that called Initialize.
void PublisherSdk::SetReadyDelayFrames(int frames) { g_Sdk.readyDelayFrames = frames < 1 ? 1 : frames; }

void PublisherSdk::Reset() {
    // Must come before the state is replaced, as the hook's id is lost with it.
    if (g_Sdk.hook) FrameLoop::RemoveHook(g_Sdk.hook);
    g_Sdk = State{};
}

} // namespace engine
