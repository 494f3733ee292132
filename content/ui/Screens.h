#pragma once
// The game scene's screens: title, in-game HUD and the result panels, each its own canvas
// scaled from a 1080x1920 portrait layout, all hidden until GameManager shows them.
#include "engine/scene/Transform.h"
#include "game/ui/ButtonManager.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIResult.h"
#include "game/ui/UIShop.h"
#include "game/ui/UITitle.h"
#include "game/ui/UIWalletLabel.h"

namespace convoy::content {

class HoldHint;
class HudMeter;
class SoundToggle;

// What scene assembly wires: the three screens go to GameManager; the HUD wants its
// money and progress sources. Valid while the scene lives.
struct Screens {
    UITitle* title = nullptr;
    UIGame* game = nullptr;
    UIResult* result = nullptr;
    HudMeter* hud = nullptr;
    HoldHint* holdHint = nullptr;
    SoundToggle* soundToggle = nullptr;
    ButtonManager* buttonManager = nullptr;
    UIShop* shop = nullptr;
    UIWalletLabel* hudWallet = nullptr;
};

// Builds every screen under `canvasParent` (null: at the scene root).
Screens BuildScreens(engine::Transform* canvasParent);

} // namespace convoy::content
