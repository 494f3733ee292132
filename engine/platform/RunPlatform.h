#pragma once
// The launcher's one call into the platforms. On the desktop, headless runs go to
// HeadlessPlatform (or to OffscreenPlatform when they want a screenshot) and everything else
// opens the window; the web build has its own implementation (engine/platform/web).
#include <coroutine>
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/ScreenshotRequest.h"

namespace engine {

struct PlatformChoice {
    bool headless = false;
    bool fullscreen = false;
    ScreenshotRequest screenshot;
    // A page's frames advance by the loop's frameDt instead of the real time between them
    // (tests that need the same game whatever the machine's speed).
    bool fixedFrameTime = false;
};

struct PlatformRun {
    long long frames = 0;
    bool started = true;            // false: no window could be opened (`error` says why)
    bool screenshotMissing = false; // a screenshot was asked for and not written
    std::string error;
    // A window run: how the player left the window (windowed size, full screen), so the next
    // launch can open it so. Zero sizes otherwise.
    bool windowed = false;
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
};

// `loop` carries the frame limit and the per-frame hooks for every platform; its frameDt
// only applies to headless runs.
PlatformRun RunPlatform(const PlatformChoice& choice, const HeadlessPlatform::Config& loop);

// The same run for a caller that can wait: `co_await PlatformLoop(choice, loop)` gives the
// PlatformRun. A loop that blocks (desktop, headless, node) runs to its end inside the await.
// A browser page cannot block: its frames come from the browser's animation frames after the
// caller's call stack has returned, so the awaiting coroutine is suspended (its locals, which
// the loop's hooks refer to, live on in the coroutine's frame) and resumed when the loop ends.
class PlatformLoop {
public:
    PlatformLoop(const PlatformChoice& choice, const HeadlessPlatform::Config& loop)
        : m_Choice(choice), m_Loop(loop) {}
    bool await_ready();
    void await_suspend(std::coroutine_handle<> caller);
    PlatformRun await_resume() const { return m_Run; }

private:
    const PlatformChoice& m_Choice;
    const HeadlessPlatform::Config& m_Loop;
    PlatformRun m_Run;
};

} // namespace engine
