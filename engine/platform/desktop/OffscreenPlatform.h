#pragma once
// A headless run that still draws: frames advance by the fixed frame time as in
// HeadlessPlatform, but render through the GL backend into an off-screen EGL context, so a
// screenshot of frame N can be taken with no display at all.
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/desktop/FrameCapture.h"

namespace engine {

class OffscreenPlatform {
public:
    struct Result {
        long long frames = 0;
        bool rendered = false; // false: no GL context could be made, the run went on undrawn
        bool captured = false; // the screenshot was written
    };
    static Result Run(const HeadlessPlatform::Config& config, const ScreenshotRequest& screenshot);
};

} // namespace engine
