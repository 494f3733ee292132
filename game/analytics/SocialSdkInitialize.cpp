/*
 * Starts the social SDK, reports the app as active once it is up, and stops game time while the
 * game is hidden.
 */
#include "game/analytics/SocialSdkInitialize.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/SocialSdk.h"

namespace convoy {

using engine::SocialSdk;

void SocialSdkInitialize::_Awake() {
    engine::DontDestroyOnLoad(sceneObject());
    // If the SDK is already up, only the activation is reported and Init() is not run again.
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    SocialSdk::Init(&SocialSdkInitialize::InitCallback, &SocialSdkInitialize::OnHideGame);
}

void SocialSdkInitialize::InitCallback() {
    if (SocialSdk::IsInitialized())
        SocialSdk::ActivateApp();
    else
        engine::Log::Info("Failed to Initialize the Quillbay SDK");
}

void SocialSdkInitialize::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

} // namespace convoy
