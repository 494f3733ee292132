/*
 * Turns a tap into a purchase attempt and draws the outcome. Refresh reads the wallet and caches
 * whether the next level can be bought, Paint colours the card from that cache, and Update moves
 * the card while a refused tap's shake runs down. m_ShakeLeft ties them together: above zero, it
 * keeps the motion going and selects the refused price colour.
 */
#include "game/ui/UIShopCard.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/WalletManager.h"

namespace convoy {

void UIShopCard::OnClick() {
    WalletManager* wallet = WalletManager::Instance();
    if (wallet && wallet->TryBuy(m_Upgrade) == WalletManager::BuyResult::Bought) {
        Refresh();
        return;
    }
    // A tap during a shake restarts the timer but keeps the stored x, because the card is then off
    // its resting place and would drift if that position were taken as rest.
    if (m_ShakeLeft <= 0.0f) m_RestX = engine::RectTransform::Of(sceneObject()).anchoredPosition().x;
    m_ShakeLeft = m_ShakeSeconds;
    Paint();
}

void UIShopCard::Refresh() {
    const WalletManager* wallet = WalletManager::Instance();
    if (!wallet) return;
    const int level = wallet->GetWallet().Level(m_Upgrade);
    const int price = wallet->PriceOfNext(m_Upgrade);
    m_Affordable = wallet->CanBuy(m_Upgrade);
    if (engine::Text* t = m_LevelText.Get()) t->SetText(engine::Format(m_Words.level, level));
    if (engine::Text* t = m_EffectText.Get()) t->SetText(m_Words.effect);
    if (engine::Text* t = m_ValueText.Get()) {
        const float value = wallet->StartValue(m_Upgrade);
        // This value is passed as an int so that it prints as a whole number; the others stay
        // float for formats with decimals.
        t->SetText(m_Upgrade == UpgradeType::StartTanks
                       ? engine::Format(m_Words.value, static_cast<int>(value))
                       : engine::Format(m_Words.value, value));
    }
    if (engine::Text* t = m_PriceText.Get())
        t->SetText(price < 0 ? m_Words.topLevel : engine::Format(m_Words.price, price));
    Paint();
}

void UIShopCard::Paint() {
    if (engine::Image* face = m_Face.Get()) face->SetColor(m_Affordable ? m_Look.face : m_Look.greyFace);
    const engine::Color32 text = m_Affordable ? m_Look.text : m_Look.greyText;
    for (auto* ref : {&m_LevelText, &m_EffectText, &m_ValueText})
        if (engine::Text* t = ref->Get()) t->SetColor(text);
    if (engine::Text* t = m_PriceText.Get()) t->SetColor(m_ShakeLeft > 0.0f ? m_Look.refusedText : text);
}

void UIShopCard::Update() {
    if (m_ShakeLeft <= 0.0f) return;
    m_ShakeLeft = std::max(0.0f, m_ShakeLeft - engine::Time::unscaledDeltaTime());
    auto& rect = engine::RectTransform::Of(sceneObject());
    engine::Vector2 at = rect.anchoredPosition();
    // Three swings that die away.
    const float k = m_ShakeSeconds > 0.0f ? m_ShakeLeft / m_ShakeSeconds : 0.0f;
    // With a distance of 10, k = 0.75 gives sin(1.5 pi) = -1 and an offset of -7.5. At k = 0 the
    // offset vanishes, so the card ends on m_RestX.
    at.x = m_RestX + m_ShakeDistance * k * engine::Mathf::Sin((1.0f - k) * 6.0f * 3.14159265f);
    rect.SetAnchoredPosition(at);
    if (m_ShakeLeft <= 0.0f) Paint();
}

} // namespace convoy
