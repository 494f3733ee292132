#pragma once
// A label with the wallet's coins, rebuilt only when the figure changes. During play it can add
// the coins the squad carries, so the player sees what the level would bank. A short label is
// built without touching the heap, as it may change every frame of play.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace convoy {

class UIWalletLabel : public engine::Behaviour {
public:
    int ShownMoney() const { return m_Shown; }

    void LateUpdate() override;

    // Editor-set.
    void SetText(engine::Text* text) { m_Text = text; }
    // Put before the figure, which is written with thousands separators ("Total 1,230").
    void SetPrefix(std::string prefix) { m_Prefix = std::move(prefix); }
    // Coins to add to the wallet's; unset: none.
    void SetExtraSource(std::function<int()> source) { m_Extra = std::move(source); }

private:
    engine::Ref<engine::Text> m_Text;
    std::string m_Prefix;
    std::function<int()> m_Extra;
    int m_Shown = -1;
};

} // namespace convoy
