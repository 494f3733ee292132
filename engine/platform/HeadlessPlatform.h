#pragma once
// No window, no audio device, null renderer: each frame advances by a fixed frame time,
// as fast as the machine allows.
#include <functional>

namespace engine {

class HeadlessPlatform {
public:
    struct Config {
        float frameDt = 1.0f / 60.0f;
        long long maxFrames = -1; // -1: until the game quits or `shouldStop` says so
        std::function<bool()> shouldStop;
        std::function<void(long long frame)> afterFrame;
    };
    // Returns the number of frames run.
    static long long Run(const Config& config);
};

} // namespace engine
