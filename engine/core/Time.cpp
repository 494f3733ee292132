#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
Time::State g_Time;
const auto g_Start = std::chrono::steady_clock::now();
} // namespace

float Time::deltaTime() { return g_Time.inFixedStep ? g_Time.fixedDeltaTime : g_Time.deltaTime; }
float Time::unscaledDeltaTime() { return g_Time.unscaledDeltaTime; }
float Time::fixedDeltaTime() { return g_Time.fixedDeltaTime; }
float Time::timeScale() { return g_Time.timeScale; }
void Time::SetTimeScale(float scale) { g_Time.timeScale = std::max(0.0f, scale); }
float Time::time() { return static_cast<float>(g_Time.inFixedStep ? g_Time.fixedTime : g_Time.time); }
float Time::unscaledTime() { return static_cast<float>(g_Time.unscaledTime); }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_Start).count();
}
long long Time::frameCount() { return g_Time.frameCount; }
bool Time::inFixedTimeStep() { return g_Time.inFixedStep; }
Time::State& Time::Mutable() { return g_Time; }
void Time::Reset() { g_Time = State{}; }

} // namespace engine
