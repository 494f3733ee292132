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

#include "scenario/ScenarioSupport.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using nlohmann::json;
using testing_support::ExitedYet;
using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::StartConvoy;
using testing_support::TempDir;

namespace {

std::string Resources() {
    return std::string(CONVOY_SOURCE_DIR) + "/assets/Resources";
}

std::vector<int> ShippedStages() {
    std::ifstream in(Resources() + "/DataTable/StageDataTable.json");
    const json table = json::parse(in);
    std::set<int> ids;
    for (const json& row : table["Elements"])
        ids.insert(row["StageId"].get<int>());
    return {ids.begin(), ids.end()};
}

struct Check {
    int stage;
    std::string model;
    json upgrades;
};

// Plays each check from a fresh save holding the upgrades (and no coins to buy more); whether
// each cleared, in order.
std::vector<bool> PlayChecks(const std::vector<Check>& checks) {
    struct Running {
        std::size_t index;
        pid_t pid;
        std::unique_ptr<TempDir> dir;
    };
    std::vector<bool> cleared(checks.size(), false);
    std::vector<Running> running;
    std::size_t next = 0;
    const unsigned width = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
    while (next < checks.size() || !running.empty()) {
        while (next < checks.size() && running.size() < width) {
            const Check& c = checks[next];
            auto dir = std::make_unique<TempDir>();
            std::ofstream(dir->file("savedata.json")) << json{{"stage_id", c.stage}}.dump();
            std::ofstream(dir->file("wallet.json")) << json{{"money", 0}, {"upgrades", c.upgrades}}.dump();
            const std::string args = "--headless --mute --autoplay=" + c.model +
                                     " --no-shop --levels 1 --max-frames 9000 --report " +
                                     ShellQuote(dir->file("report.jsonl")) + " --data-dir " +
                                     ShellQuote(dir->str()) + " --resources " + ShellQuote(Resources());
            const pid_t pid = StartConvoy(args, dir->file("output.txt"));
            EXPECT_GT(pid, 0) << args;
            running.push_back({next++, pid, std::move(dir)});
        }
        bool any = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (!ExitedYet(it->pid, status)) {
                ++it;
                continue;
            }
            any = true;
            EXPECT_EQ(status, 0) << "stage " << checks[it->index].stage << " " << checks[it->index].model;
            const auto lines = scenario::ReadJsonLines(it->dir->file("report.jsonl"));
            cleared[it->index] = !lines.empty() && lines[0]["cleared"].get<bool>();
            it = running.erase(it);
        }
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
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
