/*
 * Each late update compares the area's size with the last one handled and, on a difference, picks
 * row or column, works out a scale and repositions holder and cards. The holder and cards must be
 * set before that first pass, because setting them later triggers no new placement until the size
 * changes.
 */
#include "content/ui/ShopLayout.h"

#include <algorithm>

#include "content/ui/ShopTuning.h"

namespace convoy::content {

using T = ShopTuning;

void ShopLayout::LateUpdate() {
    engine::RectTransform* area = m_Area.Get();
    if (!area) return;
    const auto rect = area->rect();
    const engine::Vector2 size{rect.width, rect.height};
    if (size.x == m_LastSize.x && size.y == m_LastSize.y) return;
    m_LastSize = size;
    // A zero height skips the division and gives the row.
    const bool column = size.y > 0 && size.x / size.y > T::kLandscapeAspect;
    const float columnHeight = 3 * T::kCardSize.y + 2 * T::kCardGap;
    // Three cards make 940 units, so an area 1080 high gives 0.8 * 1080 / 940, about 0.92, which
    // wins over 1.7.
    const float scale = column ? std::min(T::kColumnScale, T::kColumnShare * size.y / columnHeight) : 1.0f;
    Place(column, scale);
}

void ShopLayout::Place(bool column, float scale) {
    m_Column = column;
    engine::RectTransform* holder = m_Holder.Get();
    if (!holder) return;
    const float n = static_cast<float>(m_Cards.size());
    const engine::Vector2 card = T::kCardSize;
    if (column) {
        holder->SetAnchorMin({1, 0.5f});
        holder->SetAnchorMax({1, 0.5f});
        holder->SetPivot({1, 0.5f});
        holder->SetSizeDelta({card.x, n * card.y + (n - 1) * T::kCardGap});
        holder->SetAnchoredPosition({-T::kColumnMargin, 0});
    } else {
        holder->SetAnchorMin({0.5f, 0});
        holder->SetAnchorMax({0.5f, 0});
        holder->SetPivot({0.5f, 0});
        holder->SetSizeDelta({n * card.x + (n - 1) * T::kCardGap, card.y});
        holder->SetAnchoredPosition({0, T::kRowBottom});
    }
    // Scaling works about the pivot, so the holder grows away from its screen edge and the margin
    // holds.
    holder->transform().SetLocalScale({scale, scale, 1});
    for (std::size_t i = 0; i < m_Cards.size(); ++i) {
        engine::RectTransform* rect = m_Cards[i].Get();
        if (!rect) continue;
        // Centres the cards on the holder: three get -1, 0 and 1.
        const float offset = static_cast<float>(i) - (n - 1) * 0.5f;
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(card);
        // Y points up, so the minus puts the first card on top, at 320.
        rect->SetAnchoredPosition(column ? engine::Vector2{0, -offset * (card.y + T::kCardGap)}
                                         : engine::Vector2{offset * (card.x + T::kCardGap), 0});
    }
}

} // namespace convoy::content
