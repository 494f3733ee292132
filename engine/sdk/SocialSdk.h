#pragma once
// Local stand-in for the social SDK: an initialised flag, app activation, and a
// game-visibility callback that its own overlay would trigger.
#include <functional>

namespace engine {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    static void Init(InitCallback onInit, HideCallback onHideUnity);
    static void ActivateApp();
    static int ActivateAppCount();

    // Stand-in controls: whether Init succeeds, and the overlay covering the game.
    static void SetInitSucceeds(bool succeeds);
    static void SimulateOverlay(bool isGameShown);
    static void Reset();
};

} // namespace engine
