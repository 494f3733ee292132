#pragma once
// Frame time as the game sees it. The frame loop writes it; everything else reads.
namespace engine {

class Time {
public:
    // Inside a fixed step this is the fixed step, as game code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();          // scaled seconds since the run started
    static float unscaledTime();  // unscaled seconds since the run started
    static double realtimeSinceStartup();
    static long long frameCount();
    static bool inFixedTimeStep();

    // Frame loop side.
    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        long long frameCount = 0;
        bool inFixedStep = false;
    };
    static State& Mutable();
    static void Reset();
};

} // namespace engine
