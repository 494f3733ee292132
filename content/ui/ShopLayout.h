#pragma once
// Places the shop's cards for the screen's shape: a row along the bottom in portrait, a
// column at the right edge, scaled up, in landscape. Works again only when the area's size
// changes.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace convoy::content {

class ShopLayout : public engine::Behaviour {
public:
    bool IsColumn() const { return m_Column; }

    void LateUpdate() override;

    // Editor-set: the area the cards live in (the safe area), the cards' holder and the cards.
    void SetArea(engine::RectTransform* area) { m_Area = area; }
    void SetHolder(engine::RectTransform* holder) { m_Holder = holder; }
    void SetCards(std::vector<engine::Ref<engine::RectTransform>> cards) { m_Cards = std::move(cards); }

private:
    void Place(bool column, float scale);

    engine::Ref<engine::RectTransform> m_Area;
    engine::Ref<engine::RectTransform> m_Holder;
    std::vector<engine::Ref<engine::RectTransform>> m_Cards;
    engine::Vector2 m_LastSize{-1, -1};
    bool m_Column = false;
};

} // namespace convoy::content
