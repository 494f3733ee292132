/*
 * Waits each frame until the wallet holds a result of this panel's kind, copies its figures once,
 * then counts the earned coins up on unscaled time. Update drives both phases through m_Started,
 * and ShowEarned writes the text only when the figure differs from the one shown.
 */
#include "game/ui/UIResultReward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "game/meta/WalletManager.h"

namespace convoy {

void UIResultReward::Update() {
    if (!m_Started) {
        const WalletManager* wallet = WalletManager::Instance();
        if (!wallet || !wallet->HasResult() || wallet->LastCleared() != m_ForClear) return;
        m_Started = true;
        m_Elapsed = 0.0f;
        m_Earned = wallet->LastEarned();
        m_Multiplier = wallet->LastMultiplier();
        m_Wallet = wallet->GetWallet().Money();
        if (engine::Text* t = m_MultiplierText.Get())
            t->SetText(engine::Format(m_MultiplierFormat, m_Multiplier));
        if (engine::Text* t = m_WalletText.Get()) t->SetText(engine::Format(m_WalletFormat, m_Wallet));
        ShowEarned(0);
        return;
    }
    if (m_ShownEarned == m_Earned) return;
    m_Elapsed += engine::Time::unscaledDeltaTime();
    const float k = m_CountSeconds > 0.0f ? std::min(1.0f, m_Elapsed / m_CountSeconds) : 1.0f;
    // Fast first, slowing into the figure.
    const float eased = 1.0f - (1.0f - k) * (1.0f - k);
    // Half way through, k = 0.5 gives eased = 0.75, so 200 coins show as 150. At k = 1 the exact
    // total is used, so rounding cannot leave the count short.
    ShowEarned(k >= 1.0f ? m_Earned : static_cast<int>(std::floor(static_cast<double>(m_Earned) * eased)));
}

void UIResultReward::ShowEarned(int value) {
    if (value == m_ShownEarned) return;
    m_ShownEarned = value;
    if (engine::Text* t = m_EarnedText.Get()) t->SetText(engine::Format(m_EarnedFormat, value));
}

} // namespace convoy
