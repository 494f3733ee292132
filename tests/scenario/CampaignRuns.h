#pragma once
// What the campaign's target tests share: the shipped stage table of the source tree, and a
// runner that plays one launcher per stage run, side by side, each from a data directory of
// its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/RunProcess.h"
#include "support/TestWorld.h"

namespace campaign {

// The tables of the source tree: the copy beside a launcher is only refreshed when it links.
inline std::string Resources() {
    return std::string(CONVOY_SOURCE_DIR) + "/assets/Resources";
}

inline std::vector<int> ShippedStages() {
    std::ifstream in(Resources() + "/DataTable/StageDataTable.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<int> ids;
    for (const nlohmann::json& row : table["Elements"])
        ids.insert(row["StageId"].get<int>());
    return {ids.begin(), ids.end()};
}

inline unsigned Jobs() {
    if (const char* env = std::getenv("CONVOY_CAMPAIGN_JOBS"); env && std::atoi(env) > 0)
        return static_cast<unsigned>(std::atoi(env));
    return std::max(1u, std::thread::hardware_concurrency());
}

// One level of one stage: the launcher's player flags, and the wallet it starts with (none
// when null).
struct StageRun {
    int stage;
    std::string player;
    nlohmann::json wallet;
};

// Plays every run, a few at a time; each run's report line in run order (null where the run
// reported nothing).
inline std::vector<nlohmann::json> PlayAll(const std::vector<StageRun>& runs) {
    using testing_support::ShellQuote;
    using testing_support::TempDir;
    struct Running {
        std::size_t index;
        pid_t pid;
        std::unique_ptr<TempDir> dir;
    };
    std::vector<nlohmann::json> reports(runs.size());
    std::vector<Running> running;
    std::size_t next = 0;
    const unsigned width = Jobs();
    while (next < runs.size() || !running.empty()) {
        while (next < runs.size() && running.size() < width) {
            const StageRun& run = runs[next];
            auto dir = std::make_unique<TempDir>();
            std::ofstream(dir->file("savedata.json")) << nlohmann::json{{"stage_id", run.stage}}.dump();
            if (!run.wallet.is_null()) std::ofstream(dir->file("wallet.json")) << run.wallet.dump();
            const std::string args = "--headless --mute " + run.player +
                                     " --levels 1 --max-frames 9000 --report " +
                                     ShellQuote(dir->file("report.jsonl")) + " --data-dir " +
                                     ShellQuote(dir->str()) + " --resources " + ShellQuote(Resources());
            const pid_t pid = testing_support::StartConvoy(args, dir->file("output.txt"));
            EXPECT_GT(pid, 0) << args;
            running.push_back({next++, pid, std::move(dir)});
        }
        bool any = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (!testing_support::ExitedYet(it->pid, status)) {
                ++it;
                continue;
            }
            any = true;
            EXPECT_EQ(status, 0) << "stage " << runs[it->index].stage << " " << runs[it->index].player;
            std::ifstream report(it->dir->file("report.jsonl"));
            std::string line;
            if (std::getline(report, line) && !line.empty()) reports[it->index] = nlohmann::json::parse(line);
            it = running.erase(it);
        }
        if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return reports;
}

} // namespace campaign
