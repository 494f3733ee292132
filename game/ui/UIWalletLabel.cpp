#include "game/ui/UIWalletLabel.h"

#include <limits>

#include "engine/core/StringFormat.h"
#include "game/meta/WalletManager.h"

namespace convoy {

void UIWalletLabel::LateUpdate() {
    const WalletManager* wallet = WalletManager::Instance();
    long long money = wallet && wallet->IsLoaded() ? wallet->GetWallet().Money() : 0;
    if (m_Extra) money += std::max(0, m_Extra());
    const int shown = static_cast<int>(std::min<long long>(money, std::numeric_limits<int>::max()));
    if (shown == m_Shown) return;
    m_Shown = shown;
    if (engine::Text* text = m_Text.Get()) text->SetText(engine::Format(m_Format, shown));
}

} // namespace convoy
