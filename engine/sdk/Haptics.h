#pragma once
// Vibration requests. The stand-in records them; a platform with a rumble device
// may also play them through the hook.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Haptics {
public:
    // strength in 0..1
    static void Vibrate(float strength);
    static bool enabled();
    static void SetEnabled(bool enabled);
    // The latest requests, oldest first; a long run keeps only the last kRecorded.
    static constexpr std::size_t kRecorded = 64;
    static const std::vector<float>& Requests();
    static void SetDeviceHook(std::function<void(float)> hook);
    static void Reset();
};

} // namespace engine
