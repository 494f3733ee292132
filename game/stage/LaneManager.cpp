/*
 * Splits the road width among the lanes by their ratios and answers look-ups by index or position.
 * SetLanes sums the ratios, derives the centres and then calls UpdateLaneInfo, which joins widths
 * and centres into the LaneInfo list that TryGetLaneIndex searches. The lane list, centres and
 * infos are range-checked separately because they are not all rebuilt together.
 */
#include "game/stage/LaneManager.h"

#include <cmath>
#include <cstddef>

namespace convoy {

namespace {

template <class List>
bool WithinRange(const List& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

void LaneManager::SetWidth(float width) {
    m_LeftEdge = width * -0.5f;
    m_RightEdge = width * 0.5f;
    m_Width = std::fabs(m_LeftEdge) + std::fabs(m_RightEdge);
    // The infos get new widths around the old centres here, so lanes already set need SetLanes
    // again after a width change.
    UpdateLaneInfo();
}

void LaneManager::SetLanes(const std::vector<LaneData>* lanes) {
    m_Lanes = lanes;
    m_LaneCenters.clear();
    m_TotalWidthRatio = 0.0f;
    m_NumOfLane = 0;
    if (!lanes) return;

    m_NumOfLane = static_cast<int>(lanes->size());
    // TryGetLaneWidth divides by this sum, so it must be complete before the centres are worked
    // out.
    for (const LaneData& lane : *lanes) m_TotalWidthRatio += lane.WidthRatio();

    m_LaneCenters.assign(lanes->size(), engine::Vector2::zero);
    float offset = 0.0f;
    for (int i = 0; i < m_NumOfLane; ++i) {
        float width = 0.0f;
        if (!TryGetLaneWidth(i, width)) continue;
        // offset is the summed width of the lanes to the left; taking off half the road width
        // moves the origin to the middle. A road of 10 with ratios 1, 2, 2 gives widths 2, 4, 4
        // and centres -4, -1, 3.
        m_LaneCenters[static_cast<std::size_t>(i)] = engine::Vector2(offset + width / 2.0f - m_Width / 2.0f, 0.0f);
        offset += width;
    }
    UpdateLaneInfo();
}

void LaneManager::UpdateLaneInfo() {
    m_LaneInfos.assign(static_cast<std::size_t>(m_NumOfLane), LaneInfo{});
    for (int i = 0; i < m_NumOfLane; ++i) {
        float width = 0.0f;
        engine::Vector2 center;
        if (!TryGetLaneWidth(i, width) || !TryGetLaneCenter(i, center)) break;
        m_LaneInfos[static_cast<std::size_t>(i)] = LaneInfo{width, center,
                                                            engine::Vector2(center.x - width * 0.5f, center.y),
                                                            engine::Vector2(center.x + width * 0.5f, center.y)};
    }
}

bool LaneManager::TryGetLaneWidth(int laneIndex, float& width) const {
    width = 0.0f;
    if (!CheckLaneIndexWithinLaneRange(laneIndex)) return false;
    width = m_Width / m_TotalWidthRatio * (*m_Lanes)[static_cast<std::size_t>(laneIndex)].WidthRatio();
    return true;
}

bool LaneManager::TryGetLaneCenter(int laneIndex, engine::Vector2& center) const {
    center = engine::Vector2::zero;
    if (!CheckLaneIndexWithinLaneCenterRange(laneIndex)) return false;
    center = m_LaneCenters[static_cast<std::size_t>(laneIndex)];
    return true;
}

bool LaneManager::TryGetLaneInfo(int laneIndex, LaneInfo& laneInfo) const {
    laneInfo = LaneInfo{};
    if (!CheckLaneIndexWithinLaneInfoRange(laneIndex)) return false;
    laneInfo = m_LaneInfos[static_cast<std::size_t>(laneIndex)];
    return true;
}

bool LaneManager::TryGetLaneIndex(const engine::Vector2& pos, int& laneIndex) const {
    // Zero is also a real lane, so only the return value tells a miss from lane 0.
    laneIndex = 0;
    if (m_NumOfLane <= 0) return false;
    for (int i = 0; i < m_NumOfLane; ++i) {
        if (!CheckLaneIndexWithinLaneInfoRange(i)) return false;
        const LaneInfo& info = m_LaneInfos[static_cast<std::size_t>(i)];
        // Both ends count and the search runs left to right: where lane 0 spans -5 to -3 and lane
        // 1 spans -3 to 1, x = -3 gives 0.
        if (info.LeftEdge.x <= pos.x && pos.x <= info.RightEdge.x) {
            laneIndex = i;
            return true;
        }
    }
    return false;
}

bool LaneManager::CheckLaneIndexWithinLaneRange(int laneIndex) const {
    return m_Lanes && WithinRange(*m_Lanes, laneIndex);
}

bool LaneManager::CheckLaneIndexWithinLaneCenterRange(int laneIndex) const {
    return WithinRange(m_LaneCenters, laneIndex);
}

bool LaneManager::CheckLaneIndexWithinLaneInfoRange(int laneIndex) const {
    return WithinRange(m_LaneInfos, laneIndex);
}

} // namespace convoy
