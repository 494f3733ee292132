#pragma once
// The goal and death stagings: a short camera move (a pull back, a shake) with an optional
// effect on the squad, over a fixed time, after which the game moves on to the result.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/effect/EffectType.h"
#include "game/flow/StagingBase.h"

namespace convoy::content {

class CameraStaging : public StagingBase {
public:
    struct Settings {
        float duration = 1.2f;     // seconds the game waits on the staging
        bool shake = false;        // rumble the run camera
        float pullBack = 0.0f;     // 0..1 of the run camera's offset move
        float swing = 0.5f;        // where the run camera's sideways swing glides to (0.5: no swing)
        float swingSeconds = 1.0f; // how long that glide takes
        std::optional<Effect::EffectType> effect; // played at the target when the staging starts
    };

    void SetSettings(const Settings& settings) { m_Settings = settings; }
    void SetTarget(engine::Transform* target) { m_Target = target; }

    void StartStaging() override;
    void Revert() override;
    void Update() override;

private:
    Settings m_Settings;
    engine::Ref<engine::Transform> m_Target;
    void Swing(float value);

    float m_Elapsed = 0.0f;
};

} // namespace convoy::content
