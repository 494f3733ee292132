#pragma once
// The coins on a result panel: once the level's result is banked, the level's coins count up
// from 0, the level-end multiplier reached is shown ("x3", win panel only) and the wallet's new
// total. Both panels carry one; each shows the result it was built for.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace convoy {

class UIResultReward : public engine::Behaviour {
public:
    bool IsCounting() const { return m_Started && m_ShownEarned != m_Earned; }
    int ShownEarned() const { return m_ShownEarned; }
    int ShownMultiplier() const { return m_Multiplier; }
    int ShownWallet() const { return m_Wallet; }

    void Update() override;

    // Editor-set. Texts: "{0}" is the figure.
    void SetTexts(engine::Text* earned, engine::Text* multiplier, engine::Text* wallet) {
        m_EarnedText = earned;
        m_MultiplierText = multiplier;
        m_WalletText = wallet;
    }
    void SetFormats(std::string earned, std::string multiplier, std::string wallet) {
        m_EarnedFormat = std::move(earned);
        m_MultiplierFormat = std::move(multiplier);
        m_WalletFormat = std::move(wallet);
    }
    // The panel this sits on is the win panel (false: the lose panel): it starts only for that result.
    void SetForClear(bool forClear) { m_ForClear = forClear; }
    void SetCountSeconds(float seconds) { m_CountSeconds = seconds; }

private:
    void ShowEarned(int value);

    engine::Ref<engine::Text> m_EarnedText, m_MultiplierText, m_WalletText;
    std::string m_EarnedFormat = "+{0:N0}", m_MultiplierFormat = "x{0}", m_WalletFormat = "{0:N0}";
    bool m_ForClear = true;
    float m_CountSeconds = 0.8f;
    bool m_Started = false;
    float m_Elapsed = 0.0f;
    int m_Earned = 0;
    int m_ShownEarned = -1;
    int m_Multiplier = 0;
    int m_Wallet = 0;
};

} // namespace convoy
