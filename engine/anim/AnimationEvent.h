#pragma once
#include <string>

namespace engine {

// A named call placed on a clip. When playback crosses `time` the event is handed to every
// IAnimationEventReceiver on the animated object; receivers pick the ones they know by name.
struct AnimationEvent {
    float time = 0; // seconds into the clip
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;

    AnimationEvent() = default;
    AnimationEvent(float time_, std::string functionName_) : time(time_), functionName(std::move(functionName_)) {}

    friend bool operator==(const AnimationEvent&, const AnimationEvent&) = default;
};

} // namespace engine
