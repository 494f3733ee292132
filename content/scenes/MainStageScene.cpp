#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/ExternalIntegrationManager.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/SaveDataManager.h"
#include "game/data/StageDataTable.h"

namespace convoy::content {

void RegisterMainStageScene() {
    engine::SceneManager::RegisterScene(kGameScene, [](engine::Scene&) {
        using engine::SceneObject;
        // Kept across reloads: the publisher SDK is started once per run, and each
        // reloaded scene's copy removes itself without touching the SDK again.
        SceneObject::Create("ExternalIntegrationManager").AddComponent<ExternalIntegrationManager>().SetDontDestroy(true);
        // The tables load anew with every scene; the save manager reads the file again
        // each level, so the file stays the only carrier of progress.
        auto& data = SceneObject::Create("DataTables");
        data.AddComponent<CharacterDataTable>();
        data.AddComponent<StageDataTable>();
        data.AddComponent<LevelEndSequenceDataTable>();
        SceneObject::Create("SaveDataManager").AddComponent<SaveDataManager>();
    });
}

} // namespace convoy::content
