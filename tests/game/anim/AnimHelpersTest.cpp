/*
 * Checks integer splitting, angle normalization and the first and last key times of a curve, with
 * small tables of inputs and edge cases such as empty input.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "game/anim/AnimationCurveExtension.h"
#include "game/anim/NumExtension.h"

using convoy::AnimationCurveExtension;
using convoy::NumExtension;

namespace {

TEST(NumExtensionTest, SplitGivesTheRemainderToTheLastElements) {
    struct Case {
        int num;
        std::vector<int> expected;
    };
    // 10 into 3 gives 3 each with 1 left over for the last element; 2 into 4 leaves 2 over, so the
    // last two get 1. Negative numbers mirror this, with the quotient truncated toward zero.
    const Case cases[] = {
        {10, {3, 3, 4}}, {-10, {-3, -3, -4}}, {2, {0, 0, 1, 1}}, {-2, {0, 0, -1, -1}},
        {9, {3, 3, 3}},  {7, {7}},            {0, {0, 0}},
    };
    for (const auto& c : cases) {
        // The 99s reveal any element that Split fails to write.
        std::vector<int> list(c.expected.size(), 99);
        NumExtension::Split(c.num, list);
        EXPECT_EQ(list, c.expected) << c.num << " into " << c.expected.size();
    }
    std::vector<int> empty;
    NumExtension::Split(7, empty);
    EXPECT_TRUE(empty.empty());
}

TEST(NumExtensionTest, NormalizedAngleLiesInMinus180To180) {
    // The range includes -180 but not 180: 540 less 360 is 180, which wraps once more to -180.
    const std::pair<float, float> cases[] = {
        {190.0f, -170.0f}, {-190.0f, 170.0f}, {180.0f, -180.0f}, {540.0f, -180.0f},
        {-180.0f, -180.0f}, {359.0f, -1.0f},  {0.0f, 0.0f},       {-540.0f, -180.0f},
    };
    for (const auto& [angle, expected] : cases)
        EXPECT_FLOAT_EQ(NumExtension::GetNormalizedAngle180(angle), expected) << angle;
    EXPECT_TRUE(NumExtension::GetNormalizedAngle180(engine::Vector3(190, 359, -190))
                    .Exact(engine::Vector3(-170, -1, 170)));
}

TEST(AnimationCurveExtensionTest, FirstAndLastKeyTimes) {
    // The keys are listed out of time order, so the first one given, at 2.0, must come back as the
    // end time.
    const engine::AnimationCurve curve{{2.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 3.0f}};
    EXPECT_EQ(AnimationCurveExtension::StartTime(curve), 0.5f);
    EXPECT_EQ(AnimationCurveExtension::EndTime(curve), 2.0f);
    const engine::AnimationCurve empty;
    EXPECT_EQ(AnimationCurveExtension::StartTime(empty), 0.0f);
    EXPECT_EQ(AnimationCurveExtension::EndTime(empty), 0.0f);
}

} // namespace
