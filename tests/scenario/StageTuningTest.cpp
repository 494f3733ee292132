#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using testing_support::LevelResult;
using testing_support::TempDir;

namespace {

void Print(const LevelResult& r, const char* who) {
    std::printf("%s, stage %d: %s in %lld frames, %d tanks at the goal (most %d), kind %d, %d drums broken\n",
                who, r.stage, r.cleared ? "cleared" : "lost", r.frames, r.tanksAtGoal, r.mostTanks,
                r.kindAtEnd, r.drumsBroken);
}

// The shipped stages, played by the built-in player from a fresh save: each is cleared at the
// first attempt, so the course never asks for more than a decent player can give.
TEST(StageTuningTest, BuiltInPlayerClearsTheFirstThreeStages) {
    GameRun run;
    convoy::app::AutoPlayer player;
    const auto results = run.Play([&](auto& out) { player.Decide(out); }, 3, 40000);
    ASSERT_EQ(results.size(), 3u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        Print(results[i], "built-in player");
        EXPECT_EQ(results[i].stage, static_cast<int>(i) + 1);
        EXPECT_TRUE(results[i].cleared) << "stage " << results[i].stage;
        EXPECT_GE(results[i].tanksAtGoal, 1) << "stage " << results[i].stage;
    }
}

// The gates matter: a player who steers as well but takes the worse gate of every row loses
// every stage from the third on (the first two teach); here the first three of those.
TEST(StageTuningTest, TakingTheWorseGatesLosesStagesThreeToFive) {
    std::ifstream in(std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/StageDataTable.json");
    const nlohmann::json shipped = nlohmann::json::parse(in);
    for (int stage = 3; stage <= 5; ++stage) {
        // The stage alone, as the first one of a fresh save.
        nlohmann::json table = {{"Elements", nlohmann::json::array()}};
        for (auto row : shipped["Elements"]) {
            if (row["StageId"] != stage) continue;
            row["StageId"] = 1;
            table["Elements"].push_back(row);
        }
        TempDir dir;
        const std::string res = testing_support::WriteStageTable(dir, "");
        std::ofstream(dir.file("res") + "/DataTable/StageDataTable.json") << table.dump();
        GameRun run(res);
        convoy::app::AutoPlayer player(true);
        const auto results = run.Play([&](auto& out) { player.Decide(out); }, 1);
        ASSERT_EQ(results.size(), 1u) << "stage " << stage;
        LevelResult r = results[0];
        r.stage = stage;
        Print(r, "worse gates");
        EXPECT_FALSE(r.cleared) << "stage " << stage;
    }
}

} // namespace
