/*
 * Picks the platform for a run and turns its outcome into one PlatformRun. Three ways lead out:
 * plain headless, headless with a screenshot, and a window; PlatformLoop makes the same choice
 * from inside a coroutine.
 */
#include "engine/platform/RunPlatform.h"

#include "engine/platform/desktop/DesktopPlatform.h"
#include "engine/platform/desktop/OffscreenPlatform.h"

namespace engine {

PlatformRun RunPlatform(const PlatformChoice& choice, const HeadlessPlatform::Config& loop) {
    PlatformRun run;
    if (choice.headless && !choice.screenshot) {
        run.frames = HeadlessPlatform::Run(loop);
        return run;
    }
    if (choice.headless) {
        const auto r = OffscreenPlatform::Run(loop, choice.screenshot);
        run.frames = r.frames;
        // A screenshot was certainly asked for here, since the branch above took the headless runs
        // without one.
        run.screenshotMissing = !r.captured;
        return run;
    }
    DesktopPlatform::Config desktop;
    desktop.fullscreen = choice.fullscreen;
    desktop.screenshot = choice.screenshot;
    desktop.maxFrames = loop.maxFrames;
    desktop.shouldStop = loop.shouldStop;
    desktop.afterFrame = loop.afterFrame;
    const auto r = DesktopPlatform::Run(desktop);
    run.frames = r.frames;
    run.started = r.opened;
    run.error = r.error;
    run.screenshotMissing = choice.screenshot && !r.captured;
    run.windowed = r.opened;
    run.windowWidth = r.windowWidth;
    run.windowHeight = r.windowHeight;
    run.fullscreen = r.fullscreen;
    return run;
}

bool PlatformLoop::await_ready() {
    // The whole run happens inside this call, and returning true lets the coroutine go on without
    // suspending.
    m_Run = RunPlatform(m_Choice, m_Loop);
    return true;
}

// Never called: every desktop loop has ended by the time await_ready returns.
void PlatformLoop::await_suspend(std::coroutine_handle<> caller) {
    caller.resume();
}

} // namespace engine
