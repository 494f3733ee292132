#pragma once
// The root of an effect template. Restarts its particle systems when played and counts the
// effect as ended once every system that counts (m_IsUsed) has stopped; then the manager
// takes it back into its pool.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "game/effect/EffectType.h"

namespace convoy::Effect {

class EffectManager;
class ParticleEndJudge;

class EffectPlayer : public engine::Behaviour {
public:
    class ParticleData {
    public:
        ParticleData() = default;
        ParticleData(engine::ParticleSystem* particle, bool isUsed) : m_Particle(particle), m_IsUsed(isUsed) {}

        engine::Ref<engine::ParticleSystem> m_Particle; // editor-set
        bool m_IsUsed = true; // editor-set: this system must stop before the effect counts as ended
        int Id = 0;           // the Id of the system's ParticleEndJudge
        bool IsEnd = false;   // stopped since the effect was last started
    };

    // Called by the manager.
    void Init(EffectManager* effectManager, Effect::EffectType effectType, engine::Vector3 pos);
    // Stops and clears every system and hands the player back; OnEndEvent only when isCall.
    void Stop(bool isCall);
    void SetColor(engine::Color color);

    Effect::EffectType EffectType() const { return m_EffectType; }
    bool IsEnd() const { return m_IsEnd; }
    // Raised when the effect ends by itself (and by Stop(true)).
    engine::Event<EffectPlayer*> OnEndEvent;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Editor-set.
    std::vector<ParticleData> m_ParticleDataList;

private:
    void ParticleEnd(ParticleEndJudge* judge);
    void TakeBack(bool raiseEndEvent);

    engine::Ref<EffectManager> m_EffectManager;
    Effect::EffectType m_EffectType = Effect::EffectType::Hit;
    bool m_IsEnd = false;
};

} // namespace convoy::Effect
