#pragma once
// The title's shop: the wallet's coins and the upgrade cards. It redraws when the wallet or a
// level changes and hides itself while the shop is closed (no valid upgrade table) and while
// the wallet is empty with nothing bought, as on the first run.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "game/meta/UpgradeType.h"
#include "game/ui/UIShopCard.h"

namespace convoy {

class UIShop : public engine::Behaviour {
public:
    const std::vector<engine::Ref<UIShopCard>>& Cards() const { return m_Cards; }
    // Null when the scene has no card for it.
    UIShopCard* Card(UpgradeType type) const;
    bool IsOpen() const { return m_Open; }

    void Update() override;

    // Editor-set.
    void SetCards(std::vector<engine::Ref<UIShopCard>> cards) { m_Cards = std::move(cards); }
    // What is shown only while the shop is open.
    void SetContent(engine::SceneObject* content) { m_Content = content; }

private:
    std::vector<engine::Ref<UIShopCard>> m_Cards;
    engine::Ref<engine::SceneObject> m_Content;
    bool m_Open = false;
    bool m_Drawn = false;
    int m_Money = -1;
    UpgradeLevels m_Levels{};
    // The squad's starting values change once it is built, after the wallet has loaded.
    std::array<float, UPGRADE_COUNT> m_Values{};
};

} // namespace convoy
