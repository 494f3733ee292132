/*
 * Step moves the clock on, then alternates the world's own phases with hooks from other
 * subsystems. All hooks share one list, filtered by phase on every run, so those of one phase run
 * in the order they were added. Unspent fixed-step time carries over between frames until Reset
 * drops it.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>
#include <vector>

#include "engine/core/AppPause.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
struct HookEntry {
    std::uint64_t id;
    FramePhase phase;
    FrameLoop::Hook hook;
};
std::vector<HookEntry>& Hooks() {
    static std::vector<HookEntry> hooks;
    return hooks;
}
std::uint64_t g_NextHook = 0;
std::uint64_t g_Resets = 0;
double g_FixedAccumulator = 0;

void RunHooks(FramePhase phase) {
    auto& hooks = Hooks();
    // Indexing with a fresh size each pass stays valid when a hook adds another and the vector
    // reallocates.
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == phase && hooks[i].hook) {
            auto h = hooks[i].hook; // a hook may remove itself
            h();
        }
}
} // namespace

std::uint64_t FrameLoop::AddHook(FramePhase phase, Hook hook) {
    // Ids start at 1, leaving 0 to mean no hook, and Reset keeps the counter, so an old id cannot
    // match a newer hook.
    Hooks().push_back({++g_NextHook, phase, std::move(hook)});
    return g_NextHook;
}

void FrameLoop::RemoveHook(std::uint64_t id) {
    std::erase_if(Hooks(), [id](const HookEntry& e) { return e.id == id; });
}

bool FrameLoop::HasHook(std::uint64_t id) {
    if (id == 0) return false;
    for (const auto& e : Hooks())
        if (e.id == id) return true;
    return false;
}

void FrameLoop::Step(float unscaledDeltaTime) {
    Time::State& t = Time::Mutable();
    World& world = World::Get();
    // A 2 s stall counts as a third of a second, in unscaled time too.
    unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0f, kMaximumDeltaTime);
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDeltaTime;
    t.deltaTime = unscaledDeltaTime * t.timeScale;
    t.unscaledTime += unscaledDeltaTime;
    t.time += t.deltaTime;

    RunHooks(FramePhase::PollInput);
    AppPause::Poll();

    g_FixedAccumulator += t.deltaTime;
    // A small tolerance keeps 50 frames of 0.02 s from losing a step to rounding.
    while (t.fixedDeltaTime > 0 && g_FixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        // With 0.02 s steps, a 0.05 s frame runs two and leaves 0.01 s for the next.
        g_FixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        world.RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
    }

    world.RunStart();
    world.RunUpdate();
    world.RunRoutines();
    RunHooks(FramePhase::AfterUpdate);
    world.RunLateUpdate();
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    world.EndOfFrame();
}

void FrameLoop::Reset() {
    World::Get().Reset();
    Hooks().clear();
    g_FixedAccumulator = 0;
    Time::Reset();
    AppPause::Reset();
    ++g_Resets;
}

std::uint64_t FrameLoop::resetCount() {
    return g_Resets;
}

} // namespace engine
