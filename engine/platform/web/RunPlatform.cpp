#include "engine/platform/RunPlatform.h"

#include <emscripten.h>

namespace engine {

PlatformRun RunPlatform(const PlatformChoice& choice, const HeadlessPlatform::Config& loop) {
    PlatformRun run;
    if (choice.screenshot) {
        run.started = false;
        run.error = "screenshots are taken by the desktop build";
        return run;
    }
    if (!choice.headless) {
        run.started = false;
        run.error = "no page to draw on under node";
        return run;
    }
    run.frames = HeadlessPlatform::Run(loop);
    return run;
}

} // namespace engine
