/*
 * Checks which stage follows a cleared one when GameParam runs in sequential or random order, and
 * which stage it starts on. MakeParam builds the component, Clears collects the current stage and
 * the result of each NextStage call, and the tests compare that list or its single steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameParam.h"
#include "support/TestWorld.h"

using namespace convoy;
using testing_support::TestWorld;

namespace {

GameParam& MakeParam(int stageMax, bool random, bool allClearRandom) {
    auto& obj = engine::SceneObject::Create("GameParam");
    // The object stays inactive while the component is added, so the two flags are already in
    // place when activation starts it.
    obj.SetActive(false);
    auto& p = obj.AddComponent<GameParam>();
    p.m_isStageRandom = random;
    p.m_stageAllClearStartStageRandom = allClearRandom;
    obj.SetActive(true);
    p.SetStageMax(stageMax);
    return p;
}

std::vector<int> Clears(GameParam& p, int n) {
    std::vector<int> seen{p.CurrentStage()};
    for (int i = 0; i < n; ++i) seen.push_back(p.NextStage());
    return seen;
}

TEST(GameParamTest, SequentialOrderWrapsOrSwitchesToRandomAfterTheLastStage) {
    TestWorld world;
    EXPECT_EQ(Clears(MakeParam(3, false, false), 4), (std::vector<int>{1, 2, 3, 1, 2}));
    engine::FrameLoop::Reset();
    auto& p = MakeParam(3, false, true);
    EXPECT_EQ(Clears(p, 3), (std::vector<int>{1, 2, 3, 4})); // the save records max + 1
    EXPECT_TRUE(p.IsStageRandom());
}

TEST(GameParamTest, RandomOrderNeverRepeatsTheCurrentStageNorPicksTheHighest) {
    TestWorld world;
    engine::Random::InitState(7);
    auto& two = MakeParam(2, true, false);
    // With two stages the order simply alternates, so stage 2 does come up although it is the
    // highest. The upper limit checked further down is for five stages, where only 1 to 4 may be
    // drawn.
    EXPECT_EQ(Clears(two, 4), (std::vector<int>{1, 2, 1, 2, 1}));
    engine::FrameLoop::Reset();
    auto& one = MakeParam(1, true, false);
    EXPECT_EQ(Clears(one, 2), (std::vector<int>{1, 1, 1}));
    engine::FrameLoop::Reset();
    auto& five = MakeParam(5, true, false);
    for (int i = 0; i < 200; ++i) {
        const int before = five.CurrentStage();
        const int next = five.NextStage();
        EXPECT_NE(next, before);
        EXPECT_GE(next, 1);
        EXPECT_LT(next, 5);
    }
}

TEST(GameParamTest, StartsAtTheEditorStartStage) {
    TestWorld world;
    auto& obj = engine::SceneObject::Create("GameParam");
    obj.SetActive(false);
    auto& p = obj.AddComponent<GameParam>();
    p.m_startStage = 4;
    obj.SetActive(true);
    EXPECT_EQ(p.CurrentStage(), 4);
}

} // namespace
