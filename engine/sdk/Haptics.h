#pragma once
// Vibration requests. The stand-in records them; a platform with a rumble device
// may also play them through the hook.
#include <functional>
#include <vector>

namespace engine {

class Haptics {
public:
    // strength in 0..1
    static void Vibrate(float strength);
    static bool enabled();
    static void SetEnabled(bool enabled);
    static const std::vector<float>& Requests();
    static void SetDeviceHook(std::function<void(float)> hook);
    static void Reset();
};

} // namespace engine
