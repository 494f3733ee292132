#pragma once
// The launcher's one call into the platforms. On the desktop, headless runs go to
// HeadlessPlatform (or to OffscreenPlatform when they want a screenshot) and everything else
// opens the window; the web build has its own implementation (engine/platform/web).
#include <string>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/ScreenshotRequest.h"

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
};

// `loop` carries the frame limit and the per-frame hooks for every platform; its frameDt
// only applies to headless runs.
PlatformRun RunPlatform(const PlatformChoice& choice, const HeadlessPlatform::Config& loop);

} // namespace engine
