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

constexpr int kStageCount = 40;
constexpr int kGoalRow = 2;

// What each shipped stage gives the two players, from the campaign's targets: the built-in
// player clears every stage, and taking the worse gate of every row loses every stage from
// the third on (the first two teach, and hold that player to nothing). Each stage is played
// in its own test so the set runs side by side.
constexpr int kWorseGatesLoseFrom = 3;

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

// The set's shape: forty stages in a row, each longer than the last, each with a goal and a
// level end of at least five sections in their own colours and rising money; the first five
// together make two to four minutes at base speed.
TEST(StageSetTest, FortyStagesRiseInLengthAndEachHasALevelEnd) {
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

// What a stage asks of the player, by the kinds of its rows.
std::set<std::string> MechanicsOf(const std::vector<json>& rows) {
    std::set<std::string> m;
    for (const json& row : rows) {
        switch (row["ObjectType"].get<int>()) {
        case 3:
            m.insert("fire-rate gate");
            break;
        case 4:
            m.insert("range gate");
            break;
        case 5:
            m.insert("triple gate");
            break;
        case 7:
            m.insert("money");
            break;
        case 8:
            m.insert("tank gate");
            break;
        case 6:
            m.insert("drum");
            if (row.value("Value1", 0.0) >= 2 && row.value("Value1", 0.0) <= 5) m.insert("tank rider");
            break;
        default:
            break;
        }
    }
    return m;
}

// The campaign teaches before it tests: the first stage brings the basics (fire-rate gates,
// drums and a tank gate), each later stage at most one new thing, all of them by stage 10;
// from stage 11 on every stage mixes nearly all of them.
TEST(StageSetTest, EachMechanicComesAloneWithinTheFirstTenStagesAndLaterStagesMixThem) {
    const json stages = Load("StageDataTable.json");
    std::set<std::string> known;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const std::set<std::string> used = MechanicsOf(RowsOf(stages, stage));
        std::vector<std::string> fresh;
        for (const std::string& m : used)
            if (!known.count(m)) fresh.push_back(m);
        known.insert(used.begin(), used.end());
        if (stage == 1) {
            EXPECT_EQ(used, (std::set<std::string>{"fire-rate gate", "drum", "tank gate"}));
        } else if (stage <= 10) {
            EXPECT_LE(fresh.size(), 1u) << "stage " << stage << " brings " << fresh.size() << " new things";
        } else {
            EXPECT_TRUE(fresh.empty()) << "stage " << stage << " brings " << fresh.front();
            EXPECT_GE(used.size(), 6u) << "stage " << stage;
        }
        if (stage == 10) {
            EXPECT_EQ(known.size(), 7u);
        }
    }
}

class EveryStage : public testing::TestWithParam<int> {};

// Both players finish every stage well inside its frame limit, with the outcome the set was
// designed for.
TEST_P(EveryStage, EndsInTimeWithTheTunedOutcome) {
    const int stage = GetParam();
    const long long limit = FrameLimit(
        PlannedSeconds(Load("StageDataTable.json"), Load("LevelEndSequenceDataTable.json"), stage));

    const LevelResult good = PlayAlone(stage, false, limit + 1);
    ASSERT_GE(good.frames, 0) << "the built-in player's run never ended";
    EXPECT_LE(good.frames, limit);
    EXPECT_TRUE(good.cleared);
    EXPECT_GE(good.tanksAtGoal, 1);

    const LevelResult worse = PlayAlone(stage, true, limit + 1);
    ASSERT_GE(worse.frames, 0) << "the worse-gate player's run never ended";
    EXPECT_LE(worse.frames, limit);
    if (stage >= kWorseGatesLoseFrom) {
        EXPECT_FALSE(worse.cleared) << "worse-gate run: " << worse.frames << " frames, " << worse.tanksAtGoal
                                    << " tanks at the goal line";
    }
}

INSTANTIATE_TEST_SUITE_P(StageSet, EveryStage, testing::Range(1, kStageCount + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Stage" + std::to_string(info.param);
                         });

} // namespace
