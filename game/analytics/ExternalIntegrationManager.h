#pragma once
#include "common/singleton/SingletonBehaviour.h"

namespace convoy {

// Starts the publisher SDK and holds its ready flag, the game's only readiness signal.
class ExternalIntegrationManager : public SingletonBehaviour<ExternalIntegrationManager> {
public:
    static bool IsReadyOrvane() { return s_IsReadyOrvane; }
    static void OnKestrowReadyEvent();

    void Awake() override;

private:
    static inline bool s_IsReadyOrvane = false;
};

} // namespace convoy
