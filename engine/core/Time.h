#pragma once
// Frame time as the game sees it. The frame loop writes it; everything else reads.
namespace engine {

class Time {
public:
    // Inside a fixed step this is the fixed step, as game code expects.
    static float deltaTime() { return s_State.inFixedStep ? s_State.fixedDeltaTime : s_State.deltaTime; }
    static float unscaledDeltaTime() { return s_State.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s_State.fixedDeltaTime; }
    static float timeScale() { return s_State.timeScale; }
    static void SetTimeScale(float scale);
    // Scaled seconds since the run started.
    static float time() { return static_cast<float>(s_State.inFixedStep ? s_State.fixedTime : s_State.time); }
    static float unscaledTime() { return static_cast<float>(s_State.unscaledTime); } // unscaled seconds
    static double realtimeSinceStartup();
    static long long frameCount() { return s_State.frameCount; }
    static bool inFixedTimeStep() { return s_State.inFixedStep; }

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
    static State& Mutable() { return s_State; }
    static void Reset();

private:
    // Read by every moving thing every frame: the readers above are inline.
    static State s_State;
};

inline Time::State Time::s_State;

} // namespace engine
