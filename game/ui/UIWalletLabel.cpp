/*
 * Each LateUpdate adds the optional extra coins to the loaded wallet's money and rewrites the
 * label only if the sum differs from m_Shown.
 */
#include "game/ui/UIWalletLabel.h"

#include <limits>

#include <algorithm>
#include <array>
#include "game/meta/WalletManager.h"

namespace convoy {

void UIWalletLabel::LateUpdate() {
    const WalletManager* wallet = WalletManager::Instance();
    // The sum is held in 64 bits and capped below, so wallet plus extra cannot wrap an int.
    long long money = wallet && wallet->IsLoaded() ? wallet->GetWallet().Money() : 0;
    if (m_Extra) money += std::max(0, m_Extra());
    const int shown = static_cast<int>(std::min<long long>(money, std::numeric_limits<int>::max()));
    if (shown == m_Shown) return;
    m_Shown = shown;
    engine::Text* text = m_Text.Get();
    if (!text) return;
    // Digits from the right, a separator every three.
    std::array<char, 32> digits{};
    std::size_t n = 0;
    int rest = shown;
    do {
        // n counts separators too, so commas fall at indexes 3, 7 and 11: 1230 is stored as
        // "032,1" and reversed to "1,230".
        if (n % 4 == 3) digits[n++] = ',';
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    std::reverse(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(n));
    std::string label;
    label.reserve(m_Prefix.size() + n); // within the string's own buffer for a short label
    label.append(m_Prefix).append(digits.data(), n);
    text->SetText(std::move(label));
}

} // namespace convoy
