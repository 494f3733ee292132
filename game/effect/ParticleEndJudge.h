#pragma once
// Sits on a particle system's object and passes the engine's stop notification on.
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace convoy::Effect {

class ParticleEndJudge : public engine::Behaviour {
public:
    void OnParticleSystemStopped() override;

    // Identity among the judges of one effect (the engine instance id).
    int Id = 0;
    engine::Event<ParticleEndJudge*> OnEndEvent;
};

} // namespace convoy::Effect
