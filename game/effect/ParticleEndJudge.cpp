/*
 * Turns the engine's stop callback into an event carrying the judge itself, so a listener can read
 * its Id.
 */
#include "game/effect/ParticleEndJudge.h"

namespace convoy::Effect {

void ParticleEndJudge::OnParticleSystemStopped() { OnEndEvent.Raise(this); }

} // namespace convoy::Effect
