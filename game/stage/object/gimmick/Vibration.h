#pragma once
// The game's vibration requests, by strength class, over the platform's haptics.
namespace convoy {

class Vibration {
public:
    enum class VibrateType : int { Short = 0, Medium = 1, Long = 2 };

    static void PlayVibrate(VibrateType type);
    // The strength (0..1) a request of that type asks the device for.
    static float Strength(VibrateType type);
};

} // namespace convoy
