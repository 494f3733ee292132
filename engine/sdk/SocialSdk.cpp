/*
 * Keeps the initialised flag, activation count and visibility callback in one shared state; Init
 * stores the callback that SimulateOverlay later calls.
 */
#include "engine/sdk/SocialSdk.h"

namespace engine {

namespace {
struct State {
    bool initialized = false;
    bool initSucceeds = true;
    int activations = 0;
    SocialSdk::HideCallback onHide;
};
State g_Social;
} // namespace

bool SocialSdk::IsInitialized() { return g_Social.initialized; }

void SocialSdk::Init(InitCallback onInit, HideCallback onHide) {
    g_Social.onHide = std::move(onHide);
    // Set before onInit runs, so the callback can read the outcome from IsInitialized; it is
    // called on failure too.
    if (g_Social.initSucceeds) g_Social.initialized = true;
    if (onInit) onInit();
}

void SocialSdk::ActivateApp() { ++g_Social.activations; }
int SocialSdk::ActivateAppCount() { return g_Social.activations; }
void SocialSdk::SetInitSucceeds(bool succeeds) { g_Social.initSucceeds = succeeds; }

void SocialSdk::SimulateOverlay(bool isGameShown) {
    if (g_Social.onHide) g_Social.onHide(isGameShown);
}

void SocialSdk::Reset() { g_Social = State{}; }

} // namespace engine
