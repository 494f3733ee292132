/*
 * Restarts or clears a list of particle systems; Play clears first so no old particles remain, and
 * empty entries are skipped.
 */
#include "game/effect/ParticlePlayer.h"

namespace convoy {

void ParticlePlayer::Play() {
    Stop();
    for (const auto& particle : _particleList)
        if (particle) particle->Play();
}

void ParticlePlayer::Stop() {
    for (const auto& particle : _particleList)
        if (particle) particle->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

} // namespace convoy
