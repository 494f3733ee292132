/*
 * Backs the frame clock with scale clamping, a state reset and a monotonic real-time reading.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
const auto g_Start = std::chrono::steady_clock::now();
} // namespace

// Negative and NaN scales both become 0.
void Time::SetTimeScale(float scale) { s_State.timeScale = std::max(0.0f, scale); }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_Start).count();
}
void Time::Reset() { s_State = State{}; }

} // namespace engine
