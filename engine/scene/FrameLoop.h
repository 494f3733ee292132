#pragma once
// One frame, in the order game code relies on:
//   poll input; fixed steps (FixedUpdate, physics, contact callbacks) for the time
//   accumulated; Start of new behaviours; Update; routines; animation; LateUpdate; camera rig;
//   render; end of frame (deferred destruction, then a pending scene load).
// Subsystems outside the scene layer join through hooks at their phase.
#include <cstdint>
#include <functional>

namespace engine {

// AfterUpdate is where animation writes its poses, so LateUpdate and the camera rig see them.
enum class FramePhase { PollInput, FixedStep, AfterUpdate, AfterLateUpdate, Render, EndOfFrame };

class FrameLoop {
public:
    using Hook = std::function<void()>;
    static std::uint64_t AddHook(FramePhase phase, Hook hook);
    static void RemoveHook(std::uint64_t id);
    // Whether a hook is still installed (FrameLoop::Reset removes them all).
    static bool HasHook(std::uint64_t id);

    // Advances one frame of `unscaledDeltaTime` seconds (scaled by Time's time scale).
    static void Step(float unscaledDeltaTime);

    // A fixed step is never asked to catch up more than this much time in one frame.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Destroys every object, clears hooks and scenes, resets the clock (tests).
    static void Reset();
    // How many resets have happened: state kept outside the loop compares it to know it is stale.
    static std::uint64_t resetCount();
};

} // namespace engine
