#pragma once
// The launcher's one call into the platforms: headless runs go to HeadlessPlatform (or to
// OffscreenPlatform when they want a screenshot), everything else opens the window.
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/desktop/FrameCapture.h"

namespace engine {

struct PlatformChoice {
    bool headless = false;
    bool fullscreen = false;
    ScreenshotRequest screenshot;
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

} // namespace engine
