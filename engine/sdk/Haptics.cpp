/*
 * Clamps each vibration request, records it and hands it to an optional device hook, all through
 * one shared state. While disabled, requests are dropped before any of that.
 */
#include "engine/sdk/Haptics.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    bool enabled = true;
    std::vector<float> requests;
    std::function<void(float)> device;
};
State g_Haptics;
} // namespace

void Haptics::Vibrate(float strength) {
    if (!g_Haptics.enabled) return;
    strength = std::clamp(strength, 0.0f, 1.0f);
    // Bounded, so that a session of play does not grow the record by one float per drum.
    auto& requests = g_Haptics.requests;
    // The full capacity is taken on the first request, so later pushes do not reallocate.
    if (requests.capacity() < kRecorded) requests.reserve(kRecorded);
    if (requests.size() == kRecorded) requests.erase(requests.begin());
    requests.push_back(strength);
    if (g_Haptics.device) g_Haptics.device(strength);
}
bool Haptics::enabled() {
    return g_Haptics.enabled;
}
void Haptics::SetEnabled(bool enabled) {
    g_Haptics.enabled = enabled;
}
const std::vector<float>& Haptics::Requests() {
    return g_Haptics.requests;
}
void Haptics::SetDeviceHook(std::function<void(float)> hook) {
    g_Haptics.device = std::move(hook);
}
void Haptics::Reset() {
    // The hook is carried across the wipe: the record empties and vibration is enabled again, but
    // the device stays attached.
    auto device = std::move(g_Haptics.device);
    g_Haptics = State{};
    g_Haptics.device = std::move(device);
}

} // namespace engine
