/*
 * Checks how LaneManager divides a road width into lanes by ratio and answers queries for width,
 * centre, edges and the lane under a position. MakeLanes sets the width before the lanes, because
 * the centres are worked out when the lanes are set. The last tests show what remains when the
 * list is dropped or the width changes later.
 */
#include "game/stage/LaneManager.h"

#include <vector>

#include <gtest/gtest.h>

using convoy::LaneData;
using convoy::LaneManager;
using engine::Vector2;

namespace {

// The list is passed on by address, so each caller keeps it in a local declared before the
// manager, which therefore outlives it.
LaneManager MakeLanes(float width, const std::vector<LaneData>& lanes) {
    LaneManager manager;
    manager.SetWidth(width);
    manager.SetLanes(&lanes);
    return manager;
}

TEST(LaneManagerTest, LayoutOfRatiosOneTwoOne) {
    const std::vector<LaneData> lanes{LaneData(1), LaneData(2), LaneData(1)};
    const LaneManager manager = MakeLanes(8.0f, lanes);
    EXPECT_EQ(manager.LeftEdge(), -4.0f);
    EXPECT_EQ(manager.RightEdge(), 4.0f);
    EXPECT_EQ(manager.Width(), 8.0f);
    EXPECT_EQ(manager.NumOfLane(), 3);

    struct Lane {
        float width, center, left, right;
    };
    // The ratios add up to 4, so a width of 8 gives lanes of 2, 4 and 2. From the left edge at -4
    // the borders fall at -2 and 2, and each centre lies halfway between its edges.
    const Lane expected[] = {{2, -3, -4, -2}, {4, 0, -2, 2}, {2, 3, 2, 4}};
    for (int i = 0; i < 3; ++i) {
        float width = 0;
        Vector2 center;
        LaneManager::LaneInfo info;
        ASSERT_TRUE(manager.TryGetLaneWidth(i, width));
        ASSERT_TRUE(manager.TryGetLaneCenter(i, center));
        ASSERT_TRUE(manager.TryGetLaneInfo(i, info));
        EXPECT_FLOAT_EQ(width, expected[i].width) << i;
        EXPECT_TRUE(center.Exact(Vector2(expected[i].center, 0))) << i;
        EXPECT_FLOAT_EQ(info.Width, expected[i].width) << i;
        EXPECT_TRUE(info.Center.Exact(center)) << i;
        EXPECT_TRUE(info.LeftEdge.Exact(Vector2(expected[i].left, 0))) << i;
        EXPECT_TRUE(info.RightEdge.Exact(Vector2(expected[i].right, 0))) << i;
    }
}

TEST(LaneManagerTest, EqualLanes) {
    const std::vector<LaneData> lanes{LaneData(1), LaneData(1), LaneData(1)};
    const LaneManager manager = MakeLanes(6.0f, lanes);
    const float centers[] = {-2, 0, 2};
    for (int i = 0; i < 3; ++i) {
        float width = 0;
        Vector2 center;
        EXPECT_TRUE(manager.TryGetLaneWidth(i, width));
        EXPECT_TRUE(manager.TryGetLaneCenter(i, center));
        EXPECT_FLOAT_EQ(width, 2.0f);
        EXPECT_FLOAT_EQ(center.x, centers[i]);
    }
}

TEST(LaneManagerTest, LaneIndexOfAPositionBordersGoLeft) {
    const std::vector<LaneData> lanes{LaneData(1), LaneData(2), LaneData(1)};
    const LaneManager manager = MakeLanes(8.0f, lanes);
    struct Case {
        float x;
        bool found;
        int lane;
    };
    // A border belongs to the lane on its left: -2 is still lane 0, -1.99 is lane 1. Both outer
    // edges count as inside the road.
    const Case cases[] = {{-4.0f, true, 0}, {-2.0f, true, 0}, {-1.99f, true, 1}, {2.0f, true, 1},
                          {3.0f, true, 2},  {4.0f, true, 2},  {4.5f, false, 0}, {-4.5f, false, 0}};
    for (const auto& c : cases) {
        // Starting at -1 shows that a miss writes 0, and the y of 7 below shows that only x
        // counts.
        int lane = -1;
        EXPECT_EQ(manager.TryGetLaneIndex(Vector2(c.x, 7.0f), lane), c.found) << c.x;
        EXPECT_EQ(lane, c.lane) << c.x;
    }
}

TEST(LaneManagerTest, LookUpsOutsideTheLanesFailWithNeutralValues) {
    const std::vector<LaneData> lanes{LaneData(1), LaneData(1)};
    const LaneManager manager = MakeLanes(4.0f, lanes);
    // With two lanes, -1 lies just below the valid range and 2 just past it. The outputs start at
    // 5, so the zeros must come from the failed calls.
    for (int index : {-1, 2, 100}) {
        float width = 5;
        Vector2 center(5, 5);
        LaneManager::LaneInfo info{5, Vector2(5, 5), Vector2(5, 5), Vector2(5, 5)};
        EXPECT_FALSE(manager.TryGetLaneWidth(index, width)) << index;
        EXPECT_FALSE(manager.TryGetLaneCenter(index, center)) << index;
        EXPECT_FALSE(manager.TryGetLaneInfo(index, info)) << index;
        EXPECT_EQ(width, 0.0f);
        EXPECT_TRUE(center.Exact(Vector2::zero));
        EXPECT_EQ(info.Width, 0.0f);
        EXPECT_TRUE(info.Center.Exact(Vector2::zero) && info.LeftEdge.Exact(Vector2::zero) &&
                    info.RightEdge.Exact(Vector2::zero));
        EXPECT_FALSE(manager.CheckLaneIndexWithinLaneRange(index));
        EXPECT_FALSE(manager.CheckLaneIndexWithinLaneCenterRange(index));
        EXPECT_FALSE(manager.CheckLaneIndexWithinLaneInfoRange(index));
    }
}

TEST(LaneManagerTest, WithoutLanesNoPositionHasALane) {
    int lane = -1;
    LaneManager fresh;
    fresh.SetWidth(8.0f);
    EXPECT_FALSE(fresh.TryGetLaneIndex(Vector2::zero, lane));
    EXPECT_EQ(lane, 0);

    const std::vector<LaneData> none;
    const LaneManager empty = MakeLanes(8.0f, none);
    lane = -1;
    EXPECT_FALSE(empty.TryGetLaneIndex(Vector2::zero, lane));
    EXPECT_EQ(lane, 0);
    EXPECT_EQ(empty.NumOfLane(), 0);
}

TEST(LaneManagerTest, AbsentListClearsLanesButKeepsTheLastInfos) {
    const std::vector<LaneData> lanes{LaneData(1), LaneData(1)};
    LaneManager manager = MakeLanes(4.0f, lanes);
    manager.SetLanes(nullptr);
    EXPECT_EQ(manager.NumOfLane(), 0);
    Vector2 center;
    EXPECT_FALSE(manager.TryGetLaneCenter(0, center));
    float width = 0;
    EXPECT_FALSE(manager.TryGetLaneWidth(0, width));
    LaneManager::LaneInfo info;
    // Lane 1 of the old layout is still reported, with its centre halfway between 0 and 2. Success
    // here therefore does not prove that lanes are set; NumOfLane does.
    EXPECT_TRUE(manager.TryGetLaneInfo(1, info));
    EXPECT_FLOAT_EQ(info.Center.x, 1.0f);
    int lane = -1;
    EXPECT_FALSE(manager.TryGetLaneIndex(Vector2(1, 0), lane));
}

TEST(LaneManagerTest, WidthChangedAfterTheLanesKeepsTheOldCentres) {
    const std::vector<LaneData> lanes{LaneData(1), LaneData(1)};
    LaneManager manager = MakeLanes(4.0f, lanes);
    manager.SetWidth(8.0f);
    LaneManager::LaneInfo info;
    ASSERT_TRUE(manager.TryGetLaneInfo(0, info));
    // The lane width follows the new road width, 8 / 2 = 4, but the centre stays at -1 from the
    // old one. The edge mixes both: -1 - 4 / 2 = -3.
    EXPECT_FLOAT_EQ(info.Width, 4.0f);
    EXPECT_FLOAT_EQ(info.Center.x, -1.0f);
    EXPECT_FLOAT_EQ(info.LeftEdge.x, -3.0f);
}

} // namespace
