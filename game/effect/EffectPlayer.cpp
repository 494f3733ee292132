/*
 * Runs a group of particle systems as one effect and returns itself to the manager's pool when
 * they are done. Awake ties each system to a ParticleEndJudge, Init restarts the systems for a new
 * play, and ParticleEnd gathers their end reports until none in use is still running. Natural ends
 * and forced stops both finish in TakeBack, which needs the manager given to Init.
 */
#include "game/effect/EffectPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/effect/EffectManager.h"
#include "game/effect/ParticleEndJudge.h"

namespace convoy::Effect {

namespace {
int InstanceId(const engine::Object& object) { return static_cast<int>(object.Id().slot); }
} // namespace

void EffectPlayer::Awake() {
    for (ParticleData& data : m_ParticleDataList) {
        engine::ParticleSystem* particle = data.m_Particle.Get();
        if (!particle) continue;
        auto* judge = particle->GetComponent<ParticleEndJudge>();
        if (!judge) {
            // The engine then tells the behaviours of that object when the system has stopped.
            particle->main().stopAction = engine::ParticleSystemStopAction::Callback;
            judge = &particle->sceneObject().AddComponent<ParticleEndJudge>();
        }
        judge->Id = InstanceId(*judge);
        judge->OnEndEvent.Add(this, &EffectPlayer::ParticleEnd);
        data.IsEnd = false;
        // This copy of the judge's Id is how ParticleEnd finds the entry that a report belongs to.
        data.Id = judge->Id;
    }
}

void EffectPlayer::Init(EffectManager* effectManager, Effect::EffectType effectType, engine::Vector3 pos) {
    m_EffectManager = effectManager;
    m_EffectType = effectType;
    transform().SetPosition(pos);
    for (ParticleData& data : m_ParticleDataList) {
        engine::ParticleSystem* particle = data.m_Particle.Get();
        if (!particle) continue;
        // A pooled instance may still hold particles from its last play, so each system is stopped
        // and emptied before it starts again.
        particle->Stop();
        particle->Clear();
        particle->Play();
        data.IsEnd = false;
    }
    m_IsEnd = false;
    sceneObject().SetActive(true);
}

void EffectPlayer::ParticleEnd(ParticleEndJudge* judge) {
    if (!(m_IsEnd && m_EffectManager)) {
        bool isEnd = true;
        for (ParticleData& data : m_ParticleDataList) {
            // A system that no longer exists does not hold up the end.
            if (!data.m_Particle) continue;
            if (data.Id == judge->Id)
                data.IsEnd = true;
            else if (data.m_IsUsed && !data.IsEnd)
                isEnd = false;
        }
        // With A and B in use and C not, A's report leaves the effect running because of B; B's
        // report then ends it, whether or not C has finished. The flag is set before TakeBack, so
        // the deactivation there does not make OnDisable queue another release.
        m_IsEnd = isEnd;
        if (!m_IsEnd || !m_EffectManager) return;
    }
    TakeBack(true);
}

// Listeners hear of the end only if raiseEndEvent is set: a natural end sets it, and Stop passes
// on its isCall.
void EffectPlayer::TakeBack(bool raiseEndEvent) {
    EffectManager* manager = m_EffectManager.Get();
    if (!manager) return;
    manager->Release(m_EffectType, this);
    if (raiseEndEvent) OnEndEvent.Raise(this);
    transform().SetParent(&manager->transform(), false);
    sceneObject().SetActive(false);
}

void EffectPlayer::Stop(bool isCall) {
    for (ParticleData& data : m_ParticleDataList) {
        engine::ParticleSystem* particle = data.m_Particle.Get();
        if (!particle) continue;
        particle->Stop();
        particle->Clear();
    }
    // Without a manager there is no pool to return to, so the systems are emptied and the object
    // stays active.
    if (m_EffectManager) TakeBack(isCall);
}

// Init leaves the colour alone, so a pooled player keeps it in later plays until it is set again.
void EffectPlayer::SetColor(engine::Color color) {
    for (ParticleData& data : m_ParticleDataList)
        if (engine::ParticleSystem* particle = data.m_Particle.Get()) particle->main().startColor = color;
}

void EffectPlayer::OnDisable() {
    // Lost before it ended (its parent was switched off, say): hand it back next frame.
    if (!m_IsEnd && m_EffectManager) m_EffectManager->AddNextFrameReleaseEffect(this);
}

void EffectPlayer::OnDestroy() {
    // The pool must forget the player here, or it would keep an entry for a destroyed object.
    if (m_EffectManager) m_EffectManager->Remove(m_EffectType, this);
    for (ParticleData& data : m_ParticleDataList) {
        engine::ParticleSystem* particle = data.m_Particle.Get();
        if (!particle) continue;
        if (auto* judge = particle->GetComponent<ParticleEndJudge>()) judge->OnEndEvent.Remove(this, &EffectPlayer::ParticleEnd);
    }
}

} // namespace convoy::Effect
