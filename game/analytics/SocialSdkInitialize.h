#pragma once
#include "engine/scene/Behaviour.h"

namespace convoy {

class SocialSdkInitialize : public engine::Behaviour {
public:
    // Called by Initialize, not by the engine.
    void _Awake();
    // Static: the SDK may call back after this object is gone.
    static void InitCallback();
    static void OnHideGame(bool isGameShown);
};

} // namespace convoy
