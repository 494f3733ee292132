#pragma once
// One upgrade card of the title's shop: its level, its effect in words and the price of the next
// level. A tap buys that level when the wallet holds the price; otherwise the card, greyed out,
// only shakes. A tap on a card never starts the level: the card catches it above the title's
// tap area.
#include <string>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/UpgradeType.h"

namespace convoy {

class UIShopCard : public engine::Behaviour {
public:
    struct Look {
        engine::Color32 face;     // while the next level is affordable
        engine::Color32 greyFace; // while it is not, or at the top level
        engine::Color32 text;
        engine::Color32 greyText;
        engine::Color32 refusedText; // the price flashes this while the card shakes
    };
    // Texts: "{0}" is the level, the starting value or the price.
    struct Words {
        std::string level = "Lv {0}";
        std::string effect;        // "Start tanks"
        std::string value = "{0}"; // "{0}", "{0:F2}s", ...
        std::string price = "{0:N0}";
        std::string topLevel = "MAX";
    };

    UpgradeType Upgrade() const { return m_Upgrade; }
    // The next level's price is in the wallet.
    bool IsAffordable() const { return m_Affordable; }
    // A tap was refused and the card is still shaking.
    bool IsRefusing() const { return m_ShakeLeft > 0.0f; }
    engine::Button* Button() const { return m_Button.Get(); }
    const engine::Text* PriceText() const { return m_PriceText.Get(); }
    const engine::Text* ValueText() const { return m_ValueText.Get(); }
    const engine::Text* LevelText() const { return m_LevelText.Get(); }

    // Bound in the scene to the button's click.
    void OnClick();
    // Reads the wallet again and redraws.
    void Refresh();

    void Update() override;

    // Editor-set.
    void SetUpgrade(UpgradeType type) { m_Upgrade = type; }
    void SetButton(engine::Button* button) { m_Button = button; }
    void SetFace(engine::Image* face) { m_Face = face; }
    void SetTexts(engine::Text* level, engine::Text* effect, engine::Text* value, engine::Text* price) {
        m_LevelText = level;
        m_EffectText = effect;
        m_ValueText = value;
        m_PriceText = price;
    }
    void SetLook(const Look& look) { m_Look = look; }
    void SetWords(Words words) { m_Words = std::move(words); }
    // The refusal: a sideways shake of `distance` for `seconds`.
    void SetShake(float distance, float seconds) {
        m_ShakeDistance = distance;
        m_ShakeSeconds = seconds;
    }

private:
    void Paint();

    UpgradeType m_Upgrade = UpgradeType::StartTanks;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_Face;
    engine::Ref<engine::Text> m_LevelText, m_EffectText, m_ValueText, m_PriceText;
    Look m_Look{};
    Words m_Words;
    float m_ShakeDistance = 0.0f, m_ShakeSeconds = 0.0f, m_ShakeLeft = 0.0f;
    float m_RestX = 0.0f;
    bool m_Affordable = false;
};

} // namespace convoy
