#include <gtest/gtest.h>

#include <set>

#include "app/AutoPlayer.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using testing_support::LevelResult;
using testing_support::TempDir;
using testing_support::WriteStageTable;

namespace {

// Rows of one stage: start, the given rows, goal.
std::string Stage(int id, const std::string& rows, float goal) {
    const std::string s = std::to_string(id);
    return "{\"StageId\": " + s + ", \"ObjectType\": 1, \"Timing\": 0, \"PosX\": 0.5}," + rows +
           "{\"StageId\": " + s + ", \"ObjectType\": 2, \"Timing\": " + std::to_string(goal) +
           ", \"PosX\": 0.5}";
}

std::vector<LevelResult> AutoPlay(GameRun& run, int levels) {
    convoy::app::AutoPlayer player;
    return run.Play([&](auto& out) { player.Decide(out); }, levels);
}

LevelResult PlayAs(const std::string& res, const char* model, std::uint64_t seed = 1) {
    std::string error;
    const auto parsed = convoy::app::ParsePlayerModel(model, error);
    EXPECT_TRUE(parsed) << error;
    GameRun run(res);
    convoy::app::AutoPlayer player(*parsed, seed);
    const auto results = run.Play([&](auto& out) { player.Decide(out); }, 1);
    EXPECT_EQ(results.size(), 1u) << model;
    return results.empty() ? LevelResult{} : results[0];
}

TEST(AutoPlayerTest, TakesTheGoodGateBreaksTheDrumInItsWayAndTapsOnToTheNextLevel) {
    // A bad gate beside a tank gate; then a wall of three drums of which only the middle one
    // can be worn down in time, carrying a better tank.
    const std::string rows =
        "{\"StageId\": 1, \"ObjectType\": 3, \"Timing\": 2.0, \"PosX\": 0.25, \"Value1\": 0.5, \"Value2\": "
        "2, \"Value3\": 10},"
        "{\"StageId\": 1, \"ObjectType\": 8, \"Timing\": 2.0, \"PosX\": 0.75, \"Value1\": 0.5},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 5.0, \"PosX\": 0.17, \"Value1\": 1, \"Value2\": "
        "500},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 5.0, \"PosX\": 0.5, \"Value1\": 2, \"Value2\": 3},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 5.0, \"PosX\": 0.83, \"Value1\": 1, \"Value2\": "
        "500},";
    TempDir dir;
    GameRun run(WriteStageTable(dir, Stage(1, rows, 8.0f) + "," + Stage(2, "", 4.0f)));
    const auto results = AutoPlay(run, 2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].cleared);
    EXPECT_EQ(results[0].mostTanks, 2);   // the tank gate, not the minus gate
    EXPECT_EQ(results[0].tanksAtGoal, 2); // nobody crashed into the wall
    EXPECT_EQ(results[0].drumsBroken, 1);
    EXPECT_EQ(results[0].kindAtEnd, 2); // picked up the rider
    // The result button was tapped: the next stage was played and cleared too.
    EXPECT_EQ(results[1].stage, 2);
    EXPECT_TRUE(results[1].cleared);
}

TEST(AutoPlayerTest, SteersAroundADrumItCannotBreakAndReplaysExactly) {
    // A lone tank that drove straight on would be lost to the drum in the middle.
    const std::string rows = "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 4.0, \"PosX\": 0.5, "
                             "\"Value1\": 1, \"Value2\": 999},";
    TempDir dir;
    const std::string res = WriteStageTable(dir, Stage(1, rows, 7.0f));
    std::vector<convoy::app::FingerEvent> first;
    for (int run = 0; run < 2; ++run) {
        GameRun game(res);
        const auto results = AutoPlay(game, 1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_TRUE(results[0].cleared);
        EXPECT_EQ(results[0].tanksAtGoal, 1);
        EXPECT_EQ(results[0].drumsBroken, 0);
        if (run == 0) {
            first = game.recorded;
            continue;
        }
        ASSERT_EQ(game.recorded.size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(game.recorded[i].type, first[i].type) << i;
            EXPECT_EQ(game.recorded[i].x, first[i].x) << i;
            EXPECT_EQ(game.recorded[i].y, first[i].y) << i;
        }
    }
}

// Two tanks side by side drive into a wall they cannot break. At 30 frames a second a frame
// often holds two physics steps, so the second tank touches the drum in the frame the first
// one is lost; it must still be lost, and the stage with it.
TEST(AutoPlayerTest, TwoTanksIntoAnUnbreakableWallLoseTheStageAtAnyFrameRate) {
    const std::string rows =
        "{\"StageId\": 1, \"ObjectType\": 8, \"Timing\": 1.5, \"PosX\": 0.5, \"Value1\": 1},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 4.0, \"PosX\": 0.17, \"Value1\": 1, \"Value2\": "
        "999},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 4.0, \"PosX\": 0.5, \"Value1\": 1, \"Value2\": 999},"
        "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 4.0, \"PosX\": 0.83, \"Value1\": 1, \"Value2\": "
        "999},";
    TempDir dir;
    const std::string res = WriteStageTable(dir, Stage(1, rows, 7.0f));
    for (float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        GameRun run(res, 1.0f / fps);
        const auto results = AutoPlay(run, 1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].mostTanks, 2);
        EXPECT_FALSE(results[0].cleared);
        EXPECT_EQ(results[0].tanksAtGoal, 0);
    }
}

// A lone tank and an unbreakable drum in the middle: the player who never steers drives into
// it, one drag to a side lane passes it, a drag too short does not.
TEST(AutoPlayerTest, ModelsThatDoNotSteerMeetWhatLiesInTheirLane) {
    const std::string rows = "{\"StageId\": 1, \"ObjectType\": 6, \"Timing\": 4.0, \"PosX\": 0.5, "
                             "\"Value1\": 1, \"Value2\": 999},";
    TempDir dir;
    const std::string res = WriteStageTable(dir, Stage(1, rows, 7.0f));
    const struct {
        const char* model;
        bool clears;
    } cases[] = {
        {"lazy", false}, {"lane:-200", true}, {"lane:200", true}, {"lane:10", false}, {"lag:0.25", true}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayAs(res, c.model).cleared, c.clears) << c.model;
}

// Five rows of a tank gate beside a minus gate, a lane apart: the squad's size counts the
// better picks.
TEST(AutoPlayerTest, GateModelsTakeTheBetterGateAsOftenAsTheyAreToldAndRepeatForASeed) {
    std::string rows;
    for (int i = 0; i < 5; ++i) {
        const std::string t = std::to_string(2.0f + 1.5f * static_cast<float>(i));
        const bool tankLeft = i % 2 == 0;
        rows += "{\"StageId\": 1, \"ObjectType\": 8, \"Timing\": " + t +
                ", \"PosX\": " + (tankLeft ? "0.2" : "0.8") + ", \"Value1\": 0.35},";
        rows += "{\"StageId\": 1, \"ObjectType\": 3, \"Timing\": " + t +
                ", \"PosX\": " + (tankLeft ? "0.8" : "0.2") +
                ", \"Value1\": 0.35, \"Value2\": 2, \"Value3\": 1},";
    }
    TempDir dir;
    const std::string res = WriteStageTable(dir, Stage(1, rows, 10.0f));
    EXPECT_EQ(PlayAs(res, "best").mostTanks, 6);
    EXPECT_EQ(PlayAs(res, "gates:1").mostTanks, 6);
    EXPECT_EQ(PlayAs(res, "worse").mostTanks, 1);
    EXPECT_EQ(PlayAs(res, "gates:0").mostTanks, 1);
    std::set<int> seen;
    int sum = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const int tanks = PlayAs(res, "gates:0.5", seed).mostTanks;
        if (seed <= 2) {
            EXPECT_EQ(PlayAs(res, "gates:0.5", seed).mostTanks, tanks) << "seed " << seed;
        }
        seen.insert(tanks);
        sum += tanks - 1;
    }
    EXPECT_GE(seen.size(), 2u);
    // 30 rows at even odds: far from all and from none.
    EXPECT_GT(sum, 5);
    EXPECT_LT(sum, 25);
}

} // namespace
