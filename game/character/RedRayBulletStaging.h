#pragma once
// Clears the ray's trail whenever the bullet is handed out or shot, so that a reused ray
// draws no streak from the place where it last flew. Never holds the bullet back.
#include "engine/core/Ref.h"
#include "engine/render/TrailRenderer.h"
#include "game/flow/StagingBase.h"

namespace convoy {

class RedRayBulletStaging : public StagingBase {
public:
    void StartStaging() override;
    void Revert() override;

    // Editor-set.
    engine::Ref<engine::TrailRenderer> m_TrailRenderer;
};

} // namespace convoy
