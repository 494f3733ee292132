/*
 * Runs the loop either to its end in one call or with frames that come from the browser.
 * await_ready chooses: a page to draw on suspends the coroutine and await_suspend starts
 * WebPlatform; anything else goes through RunPlatform, which runs headless loops and answers the
 * rest with an error.
 */
#include "engine/platform/RunPlatform.h"

#include <emscripten.h>

#include "engine/platform/web/WebPlatform.h"

namespace engine {

namespace {

// clang-format off
bool InBrowser() { return EM_ASM_INT({ return typeof window !== "undefined" && typeof document !== "undefined"; }) != 0; }
// clang-format on

bool DrawsOnPage(const PlatformChoice& choice) {
    return !choice.headless && !choice.screenshot && InBrowser();
}

} // namespace

// The loops that block: headless ones, under node or on a page.
PlatformRun RunPlatform(const PlatformChoice& choice, const HeadlessPlatform::Config& loop) {
    PlatformRun run;
    if (choice.screenshot) {
        run.started = false;
        run.error = "screenshots are taken by the desktop build";
        return run;
    }
    if (!choice.headless) {
        run.started = false;
        run.error = InBrowser() ? "a page's frames come from the browser (co_await PlatformLoop)"
                                : "no page to draw on under node";
        return run;
    }
    run.frames = HeadlessPlatform::Run(loop);
    return run;
}

bool PlatformLoop::await_ready() {
    if (DrawsOnPage(m_Choice)) return false;
    m_Run = RunPlatform(m_Choice, m_Loop);
    return true;
}

void PlatformLoop::await_suspend(std::coroutine_handle<> caller) {
    WebPlatform::Start(m_Loop, m_Choice.fixedFrameTime, [this, caller](const PlatformRun& run) {
        // The result is stored first: resume runs the coroutine on at once, and this awaiter may
        // be gone when it returns.
        m_Run = run;
        caller.resume();
    });
}

} // namespace engine
