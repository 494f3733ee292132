#include "game/analytics/ExternalIntegrationManager.h"

#include "engine/sdk/PublisherSdk.h"

namespace convoy {

void ExternalIntegrationManager::OnKestrowReadyEvent() { s_IsReadyOrvane = true; }

void ExternalIntegrationManager::Awake() {
    SingletonBehaviour::Awake();
    // A rejected copy (a reloaded scene's) must not touch the SDK or the flag again.
    if (!CheckInstance()) return;
    s_IsReadyOrvane = false;
    // Listen first, so that a ready report made during the start is not missed.
    engine::PublisherSdk::AddReadyListener(&ExternalIntegrationManager::OnKestrowReadyEvent);
    engine::PublisherSdk::Initialize();
}

} // namespace convoy
