#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/ExternalIntegrationManager.h"

namespace convoy::content {

void RegisterMainStageScene() {
    engine::SceneManager::RegisterScene(kGameScene, [](engine::Scene&) {
        using engine::SceneObject;
        // Kept across reloads: the publisher SDK is started once per run, and each
        // reloaded scene's copy removes itself without touching the SDK again.
        SceneObject::Create("ExternalIntegrationManager").AddComponent<ExternalIntegrationManager>().SetDontDestroy(true);
    });
}

} // namespace convoy::content
