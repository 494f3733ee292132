/*
 * Registers the builder of the first scene, which creates one object for each SDK and then an
 * Initialize component that is handed all three.
 */
#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/AttributionSdk.h"
#include "game/analytics/Initialize.h"

namespace convoy::content {

// The first scene: SDK bring-up, then straight on to the game scene.
void RegisterInitScene() {
    engine::SceneManager::RegisterScene(kFirstScene, [](engine::Scene&) {
        using engine::SceneObject;
        auto& social = SceneObject::Create("SocialSdk").AddComponent<SocialSdkInitialize>();
        auto& analytics = SceneObject::Create("AnalyticsSdk").AddComponent<AnalyticsSdkInitialize>();
        auto& attribution = SceneObject::Create("AttributionSdk");
        attribution.AddComponent<engine::AttributionSdk>();
        // Created last because it takes the addresses of the objects above; Initialize reaches the
        // SDKs through these pointers, so each must be set here.
        auto& init = SceneObject::Create("Initialize").AddComponent<Initialize>();
        init.m_socialSdkInitialize = &social;
        init.m_analyticsSdkInitialize = &analytics;
        init.m_AttributionSdkObject = &attribution;
    });
}

} // namespace convoy::content
