#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/AutoPlayer.h"
#include "support/GameRun.h"

using nlohmann::json;
using testing_support::GameRun;
using testing_support::LevelResult;
using testing_support::TempDir;

namespace {

constexpr int kStageCount = 20;
constexpr int kGoalRow = 2;

// What each shipped stage gives the two players. The built-in player must clear at least
// three quarters of the set and the worse-gate player lose most of it; each stage is played
// in its own test so the set can run side by side under the sanitizers.
struct Expected {
    int stage;
    bool builtInClears;
    bool worseGatesLose;
};
// Outcomes sit close to their margins: a change in the order in which contacts are reported
// can flip one. Stage 9's worse-gate run slips through with four tanks.
constexpr Expected kExpected[kStageCount] = {
    {1, true, true},  {2, true, true},  {3, true, true},  {4, true, true},  {5, true, true},
    {6, true, true},  {7, true, true},  {8, true, true},  {9, true, false}, {10, true, true},
    {11, true, true}, {12, true, true}, {13, true, true}, {14, true, true}, {15, true, true},
    {16, true, true}, {17, true, true}, {18, true, true}, {19, true, true}, {20, true, true},
};

constexpr int CountOf(bool Expected::*flag) {
    int n = 0;
    for (const Expected& e : kExpected)
        n += (e.*flag) ? 1 : 0;
    return n;
}
static_assert(CountOf(&Expected::builtInClears) * 4 >= kStageCount * 3,
              "the built-in player clears 15 of 20");
static_assert(CountOf(&Expected::worseGatesLose) * 4 >= kStageCount * 3, "taking the worse gates loses most");

json Load(const char* name) {
    std::ifstream in(std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/" + name);
    return json::parse(in);
}

std::vector<json> RowsOf(const json& table, int stage) {
    std::vector<json> rows;
    for (const json& row : table["Elements"])
        if (row["StageId"] == stage) rows.push_back(row);
    return rows;
}

float GoalTiming(const std::vector<json>& rows) {
    float goal = 0.0f;
    for (const json& row : rows)
        if (row["ObjectType"] == kGoalRow) goal = std::max(goal, row["Timing"].get<float>());
    return goal;
}

float LevelEndTiming(const std::vector<json>& rows) {
    return rows.empty() ? 0.0f : rows.back()["Timing"].get<float>();
}

// Seconds at base speed from the start to the last level-end wall.
float PlannedSeconds(const json& stages, const json& levelEnd, int stage) {
    return GoalTiming(RowsOf(stages, stage)) + LevelEndTiming(RowsOf(levelEnd, stage));
}

// A run that goes on past this never ends: generous room for a squad that stops to shoot.
long long FrameLimit(float plannedSeconds) {
    return static_cast<long long>(plannedSeconds * 60.0f * 1.5f) + 600;
}

// The shipped stage alone, as the first one of a fresh save, with its own level end.
LevelResult PlayAlone(int stage, bool worseGates, long long maxFrames) {
    const json stages = Load("StageDataTable.json");
    const json levelEnd = Load("LevelEndSequenceDataTable.json");
    json stageTable = {{"Elements", json::array()}};
    json levelEndTable = {{"Elements", json::array()}};
    for (json row : RowsOf(stages, stage)) {
        row["StageId"] = 1;
        stageTable["Elements"].push_back(row);
    }
    for (json row : RowsOf(levelEnd, stage)) {
        row["StageId"] = 1;
        levelEndTable["Elements"].push_back(row);
    }
    TempDir dir;
    const std::string res = testing_support::WriteStageTable(dir, "");
    std::ofstream(res + "/DataTable/StageDataTable.json") << stageTable.dump();
    std::ofstream(res + "/DataTable/LevelEndSequenceDataTable.json") << levelEndTable.dump();
    GameRun run(res);
    convoy::app::AutoPlayer player(worseGates);
    const auto results = run.Play([&](auto& out) { player.Decide(out); }, 1, maxFrames);
    LevelResult r;
    if (results.empty())
        r.frames = -1;
    else
        r = results[0];
    r.stage = stage;
    std::printf("%s, stage %d: %s in %lld frames, %d tanks at the goal (most %d), kind %d, %d drums broken\n",
                worseGates ? "worse gates" : "built-in player", stage,
                results.empty() ? "never ended" : (r.cleared ? "cleared" : "lost"), r.frames, r.tanksAtGoal,
                r.mostTanks, r.kindAtEnd, r.drumsBroken);
    return r;
}

// The set's shape: twenty stages in a row, each longer than the last, each with a goal and a
// level end of at least five sections in their own colours and rising money; the first five
// together make two to four minutes at base speed.
TEST(StageSetTest, TwentyStagesRiseInLengthAndEachHasALevelEnd) {
    const json stages = Load("StageDataTable.json");
    const json levelEnd = Load("LevelEndSequenceDataTable.json");
    std::set<int> ids;
    for (const json& row : stages["Elements"])
        ids.insert(row["StageId"].get<int>());
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kStageCount));
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), kStageCount);

    float previousGoal = 0.0f;
    int previousTopMoney = 0;
    float firstFive = 0.0f;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        EXPECT_EQ(kExpected[stage - 1].stage, stage);
        const auto rows = RowsOf(stages, stage);
        const float goal = GoalTiming(rows);
        EXPECT_GT(goal, previousGoal) << "stage " << stage;
        previousGoal = goal;
        for (const json& row : rows)
            EXPECT_LT(row["Timing"].get<float>(), goal + 0.001f) << "stage " << stage << " row past the goal";

        const auto sections = RowsOf(levelEnd, stage);
        ASSERT_GE(sections.size(), 5u) << "stage " << stage;
        std::set<std::string> colours;
        float previousEnd = 0.0f;
        int previousMoney = 0;
        for (const json& s : sections) {
            colours.insert(s["BaseColorCode"].get<std::string>());
            EXPECT_GT(s["Timing"].get<float>(), previousEnd) << "stage " << stage;
            EXPECT_GT(s["Value"].get<int>(), previousMoney) << "stage " << stage;
            previousEnd = s["Timing"].get<float>();
            previousMoney = s["Value"].get<int>();
        }
        EXPECT_EQ(colours.size(), sections.size()) << "stage " << stage;
        EXPECT_GE(previousMoney, previousTopMoney) << "stage " << stage;
        previousTopMoney = previousMoney;
        if (stage <= 5) firstFive += PlannedSeconds(stages, levelEnd, stage);
    }
    EXPECT_GE(firstFive, 120.0f);
    EXPECT_LE(firstFive, 240.0f);
}

class EveryStage : public testing::TestWithParam<int> {};

// Both players finish every stage well inside its frame limit, with the outcome the set was
// tuned for.
TEST_P(EveryStage, EndsInTimeWithTheTunedOutcome) {
    const int stage = GetParam();
    const Expected& expected = kExpected[stage - 1];
    const long long limit = FrameLimit(
        PlannedSeconds(Load("StageDataTable.json"), Load("LevelEndSequenceDataTable.json"), stage));

    const LevelResult good = PlayAlone(stage, false, limit + 1);
    ASSERT_GE(good.frames, 0) << "the built-in player's run never ended";
    EXPECT_LE(good.frames, limit);
    EXPECT_EQ(good.cleared, expected.builtInClears);
    if (good.cleared) {
        EXPECT_GE(good.tanksAtGoal, 1);
    }

    const LevelResult worse = PlayAlone(stage, true, limit + 1);
    ASSERT_GE(worse.frames, 0) << "the worse-gate player's run never ended";
    EXPECT_LE(worse.frames, limit);
    EXPECT_EQ(!worse.cleared, expected.worseGatesLose) << "worse-gate run: " << worse.frames << " frames, "
                                                       << worse.tanksAtGoal << " tanks at the goal line";
}

INSTANTIATE_TEST_SUITE_P(StageSet, EveryStage, testing::Range(1, kStageCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

} // namespace
