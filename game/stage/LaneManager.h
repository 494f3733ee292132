#pragma once
// Lane geometry of the straight road centred on x = 0: road edges, lane widths, centres and
// edges, and which lane a lateral position falls into. Lane 0 is the leftmost.
#include <vector>

#include "engine/core/Vector2.h"
#include "game/stage/LaneData.h"

namespace convoy {

class LaneManager {
public:
    struct LaneInfo {
        float Width = 0.0f;
        engine::Vector2 Center;
        engine::Vector2 LeftEdge;
        engine::Vector2 RightEdge;
    };

    // Call SetWidth first, then SetLanes: the centres come from the width current at SetLanes.
    void SetWidth(float width);
    // The list is held, not copied, and must outlive this object (it is the stage manager's own).
    // Null clears the lanes but keeps the lane infos of the last rebuild.
    void SetLanes(const std::vector<LaneData>* lanes);
    void UpdateLaneInfo();

    // Each sets its out value to the neutral value first.
    bool TryGetLaneWidth(int laneIndex, float& width) const;
    bool TryGetLaneCenter(int laneIndex, engine::Vector2& center) const;
    bool TryGetLaneInfo(int laneIndex, LaneInfo& laneInfo) const;
    // Only pos.x counts; a border belongs to the lane on its left.
    bool TryGetLaneIndex(const engine::Vector2& pos, int& laneIndex) const;

    bool CheckLaneIndexWithinLaneRange(int laneIndex) const;
    bool CheckLaneIndexWithinLaneCenterRange(int laneIndex) const;
    bool CheckLaneIndexWithinLaneInfoRange(int laneIndex) const;

    float Width() const { return m_Width; }
    int NumOfLane() const { return m_NumOfLane; }
    float LeftEdge() const { return m_LeftEdge; }
    float RightEdge() const { return m_RightEdge; }

private:
    const std::vector<LaneData>* m_Lanes = nullptr;
    float m_TotalWidthRatio = 0.0f;
    // Empty stands for "absent": every look-up treats the two alike.
    std::vector<engine::Vector2> m_LaneCenters;
    std::vector<LaneInfo> m_LaneInfos;
    float m_Width = 0.0f;
    int m_NumOfLane = 0;
    float m_LeftEdge = 0.0f;
    float m_RightEdge = 0.0f;
};

} // namespace convoy
