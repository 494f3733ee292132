#pragma once
// The wallet's pieces of the screens: the title's shop, the HUD's wallet and the result panels'
// coins. Built into screens that BuildScreens made, so its own layout stays apart from theirs.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "game/ui/UIResultReward.h"
#include "game/ui/UIShop.h"
#include "game/ui/UIWalletLabel.h"

namespace convoy::content {

struct ShopSprites {
    std::shared_ptr<engine::Sprite> rounded; // buttons and pills
    std::shared_ptr<engine::Sprite> dot;     // the coin
};

// The wallet under the stage number and the upgrade cards, above the title's tap area.
UIShop& BuildShop(engine::Transform& titleRoot, const ShopSprites& sprites);
// The wallet in the HUD; its extra source adds the coins the squad carries.
UIWalletLabel& BuildHudWallet(engine::Transform& hudRoot, const ShopSprites& sprites);
// The level's coins, the multiplier reached (win) and the new total on a result panel.
UIResultReward& BuildResultReward(engine::Transform& panelRoot, bool forClear, const ShopSprites& sprites);

} // namespace convoy::content
