#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/analytics/AnalyticsSdkInitialize.h"
#include "game/analytics/SocialSdkInitialize.h"

namespace convoy {

// The first scene's one job: bring the SDKs up and load the game scene.
class Initialize : public engine::Behaviour {
public:
    static constexpr const char* GAME_SCENE_NAME = "MainStage";

    void Awake() override;
    void Start() override;

    engine::Ref<AnalyticsSdkInitialize> m_analyticsSdkInitialize;
    engine::Ref<SocialSdkInitialize> m_socialSdkInitialize;
    engine::Ref<engine::SceneObject> m_AttributionSdkObject;
};

} // namespace convoy
