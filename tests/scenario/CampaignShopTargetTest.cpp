// The campaign's targets hold for a player who shops: the built-in player plays the shipped
// stages in order in one data directory, buying the cheapest upgrade it can pay for on each
// title, and clears every stage at the first try; and the levels it has on reaching a stage,
// given to a player who never steers or holds one lane, do not carry that player through any
// stage from the third on. An upgrade makes a stage easier; it never makes steering optional.
// Runs with the campaign's other targets, under their label, in the release build.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "scenario/CampaignRuns.h"
#include "scenario/ScenarioSupport.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using campaign::Resources;
using campaign::ShippedStages;
using nlohmann::json;
using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

struct Check {
    int stage;
    std::string model;
    json upgrades;
};

// Plays each check from a fresh save holding the upgrades (and no coins to buy more); whether
// each cleared, in order.
std::vector<bool> PlayChecks(const std::vector<Check>& checks) {
    std::vector<campaign::StageRun> runs;
    for (const Check& c : checks)
        runs.push_back(
            {c.stage, "--autoplay=" + c.model + " --no-shop", json{{"money", 0}, {"upgrades", c.upgrades}}});
    const std::vector<json> reports = campaign::PlayAll(runs);
    std::vector<bool> cleared(checks.size(), false);
    for (std::size_t i = 0; i < reports.size(); ++i)
        cleared[i] = !reports[i].is_null() && reports[i]["cleared"].get<bool>();
    return cleared;
}

TEST(CampaignTargetTest, AShoppingPlayersUpgradesKeepTheCampaignsTargets) {
    const std::vector<int> stages = ShippedStages();
    ASSERT_GE(stages.size(), 40u);
    TempDir dir;
    const std::string data = dir.file("data");
    std::vector<Check> checks;
    int bought = 0;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const int stage = stages[i];
        // Stage by stage in one data directory, as `scripts/balance --campaign` plays it.
        json save = json::object();
        if (std::filesystem::exists(data + "/savedata.json"))
            save = json::parse(scenario::ReadText(data + "/savedata.json"));
        std::filesystem::create_directories(data);
        save["stage_id"] = stage;
        std::ofstream(data + "/savedata.json") << save.dump();
        auto r = RunConvoy("--headless --mute --autoplay --levels 1 --max-frames 9000 --report " +
                           ShellQuote(dir.file("report.jsonl")) + " --data-dir " + ShellQuote(data) +
                           " --resources " + ShellQuote(Resources()));
        ASSERT_EQ(r.status, 0) << r.output;
        const auto lines = scenario::ReadJsonLines(dir.file("report.jsonl"));
        ASSERT_EQ(lines.size(), 1u) << "stage " << stage << " never ended";
        EXPECT_TRUE(lines[0]["cleared"].get<bool>()) << "the shopping player loses stage " << stage;
        const json& upgrades = lines[0]["upgrades"];
        bought = 0;
        for (const auto& [name, level] : upgrades.items())
            bought += level.get<int>();
        if (i < 2) continue;
        checks.push_back({stage, "lazy", upgrades});
        for (int dx = -240; dx <= 240; dx += 40)
            checks.push_back({stage, "lane:" + std::to_string(dx), upgrades});
    }
    EXPECT_GE(bought, 3) << "the campaign player should have bought a few levels by the end";

    const std::vector<bool> cleared = PlayChecks(checks);
    for (std::size_t i = 0; i < checks.size(); ++i)
        EXPECT_FALSE(cleared[i]) << checks[i].model << " clears stage " << checks[i].stage
                                 << " with the upgrades " << checks[i].upgrades.dump()
                                 << " the campaign player has there";
}

} // namespace
