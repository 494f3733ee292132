#pragma once
// Local stand-in for the attribution SDK: a behaviour that starts the SDK when it wakes
// and is meant to live on an object that survives scene loads.
#include "engine/scene/Behaviour.h"

namespace engine {

class AttributionSdk : public Behaviour {
public:
    void Awake() override;
    static bool IsStarted();
    static int StartCount();
    static void Reset();
};

} // namespace engine
