#pragma once
// The gate effect's two looks: the gold and green rise of a gate that helps, and a red fall
// of one that makes the squad worse. The effect is the same one for every gate taken; when
// it starts, this keeps the look that fits the gate just taken and stops the other.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace convoy::content {

class GateEffectLook : public engine::Behaviour {
public:
    // Editor-set: the systems of each look.
    void AddBetterSystem(engine::ParticleSystem* system) { m_Better.push_back(system); }
    void AddWorseSystem(engine::ParticleSystem* system) { m_Worse.push_back(system); }

    bool ShowsWorse() const { return m_ShowsWorse; }

    // The effect was just played: pick the look, at once for a worse gate, else once the
    // frame's contacts are in.
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Pick(bool worse);

    std::vector<engine::Ref<engine::ParticleSystem>> m_Better;
    std::vector<engine::Ref<engine::ParticleSystem>> m_Worse;
    bool m_Picked = false;
    bool m_ShowsWorse = false;
};

} // namespace convoy::content
