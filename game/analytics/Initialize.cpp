/*
 * Starts the SDKs from the first scene and then moves on to the game scene.
 */
#include "game/analytics/Initialize.h"

#include "engine/scene/SceneManager.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace convoy {

void Initialize::Awake() {
    if (m_socialSdkInitialize) m_socialSdkInitialize->_Awake();
}

void Initialize::Start() {
    // Must come before LoadScene(), or the object would go with this scene.
    if (m_AttributionSdkObject) engine::DontDestroyOnLoad(*m_AttributionSdkObject);
    engine::AnalyticsSdk::Initialize();
    engine::SceneManager::LoadScene(GAME_SCENE_NAME);
}

} // namespace convoy
