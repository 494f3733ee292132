/*
 * Steps the frame loop until the frame limit, a quit request or shouldStop ends it, testing all
 * three before each step; afterFrame counts from 1.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Application.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

long long HeadlessPlatform::Run(const Config& config) {
    long long frames = 0;
    while (config.maxFrames < 0 || frames < config.maxFrames) {
        if (Application::quitRequested()) break;
        if (config.shouldStop && config.shouldStop()) break;
        FrameLoop::Step(config.frameDt);
        ++frames;
        if (config.afterFrame) config.afterFrame(frames);
    }
    return frames;
}

} // namespace engine
