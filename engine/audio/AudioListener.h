#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {

// The ears for spatial sources: the first active and enabled listener in creation order.
// Without one, every source plays as plain stereo.
class AudioListener : public Behaviour {
public:
    AudioListener();
    ~AudioListener() override;

    // The listener the mixer uses now, or null.
    static AudioListener* Current();
};

} // namespace engine
