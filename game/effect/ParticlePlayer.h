#pragma once
// Starts and stops a fixed set of particle systems of a scene (the goal line's, the win
// screen's). No pooling and no end detection.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace convoy {

class ParticlePlayer : public engine::Behaviour {
public:
    // Stops everything first, then plays every system.
    void Play();
    // Stops and clears each system.
    void Stop();

    // Editor-set.
    std::vector<engine::Ref<engine::ParticleSystem>> _particleList;
};

} // namespace convoy
