/*
 * Polls the wallet every frame and refreshes the cards only when something they show may have
 * changed. Update first settles whether the content is visible, then compares money, levels and
 * starting values with the copies kept from the last redraw.
 */
#include "game/ui/UIShop.h"

#include "game/meta/WalletManager.h"

namespace convoy {

UIShopCard* UIShop::Card(UpgradeType type) const {
    for (const auto& ref : m_Cards)
        if (UIShopCard* card = ref.Get(); card && card->Upgrade() == type) return card;
    return nullptr;
}

void UIShop::Update() {
    const WalletManager* wallet = WalletManager::Instance();
    // A player with no coins yet and nothing bought sees the title as it always was.
    const bool open = wallet && wallet->IsLoaded() && WalletManager::IsShopOpen() &&
                      (wallet->GetWallet().Money() > 0 || wallet->GetWallet().Levels() != UpgradeLevels{});
    // The second test makes the first frame apply the state even when it is closed: m_Open already
    // starts false, so the content would otherwise keep whatever active state the scene gave it.
    if (open != m_Open || !m_Drawn) {
        m_Open = open;
        if (engine::SceneObject* content = m_Content.Get()) content->SetActive(open);
    }
    if (!open) {
        m_Drawn = true;
        return;
    }
    const int money = wallet->GetWallet().Money();
    const UpgradeLevels& levels = wallet->GetWallet().Levels();
    std::array<float, UPGRADE_COUNT> values{};
    for (UpgradeType type : ALL_UPGRADES)
        values[UpgradeIndex(type)] = wallet->StartValue(type);
    if (m_Drawn && money == m_Money && levels == m_Levels && values == m_Values) return;
    m_Drawn = true;
    m_Money = money;
    m_Levels = levels;
    m_Values = values;
    for (const auto& ref : m_Cards)
        if (UIShopCard* card = ref.Get()) card->Refresh();
}

} // namespace convoy
