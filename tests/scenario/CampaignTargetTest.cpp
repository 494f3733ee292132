#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "scenario/CampaignRuns.h"

using campaign::ShippedStages;
using nlohmann::json;

namespace {

// The shipped campaign held to the targets it was designed for, played as the balance lab
// plays it: each stage from a fresh save, by the launcher, side by side on every core. It
// takes minutes, so it has a label of its own and runs once, in the release build.

constexpr int kCoinFlipSeeds = 20;
constexpr double kFps = 60.0;

struct Outcome {
    bool ended = false;
    bool cleared = false;
    double goalSeconds = -1; // -1: never reached the goal line
};

struct Job {
    int stage;
    std::string model;
    int seed;
};

// Plays every job, a few at a time; the outcomes in job order.
std::vector<Outcome> PlayAll(const std::vector<Job>& jobs) {
    std::vector<campaign::StageRun> runs;
    for (const Job& job : jobs)
        runs.push_back(
            {job.stage, "--autoplay=" + job.model + " --seed " + std::to_string(job.seed), nullptr});
    const std::vector<json> reports = campaign::PlayAll(runs);
    std::vector<Outcome> outcomes(jobs.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const json& r = reports[i];
        if (r.is_null()) continue;
        Outcome& o = outcomes[i];
        o.ended = true;
        o.cleared = r["cleared"].get<bool>();
        if (r.contains("goal_frames")) o.goalSeconds = r["goal_frames"].get<double>() / kFps;
    }
    return outcomes;
}

TEST(CampaignTargetTest, TheShippedCampaignMeetsItsTargets) {
    const std::vector<int> stages = ShippedStages();
    ASSERT_GE(stages.size(), 40u);
    const int last = stages.back();

    std::vector<std::string> lanes;
    for (int dx = -240; dx <= 240; dx += 40)
        lanes.push_back("lane:" + std::to_string(dx));
    std::vector<Job> jobs;
    for (int s : stages) {
        jobs.push_back({s, "best", 1});
        jobs.push_back({s, "worse", 1});
        if (s <= 10) jobs.push_back({s, "lag:0.25", 1});
        if (s >= 3) {
            jobs.push_back({s, "lazy", 1});
            for (const std::string& lane : lanes)
                jobs.push_back({s, lane, 1});
        }
        for (int seed = 1; seed <= kCoinFlipSeeds; ++seed)
            jobs.push_back({s, "gates:0.5", seed});
    }
    const std::vector<Outcome> outcomes = PlayAll(jobs);
    std::map<int, std::vector<std::pair<std::string, Outcome>>> byStage;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_TRUE(outcomes[i].ended) << "stage " << jobs[i].stage << " " << jobs[i].model << " never ended";
        byStage[jobs[i].stage].emplace_back(jobs[i].model, outcomes[i]);
    }

    std::map<int, double> coinFlip; // clear rate in percent
    for (int s : stages) {
        int cleared = 0;
        for (const auto& [model, o] : byStage[s]) {
            if (model == "best") {
                EXPECT_TRUE(o.cleared) << "best loses stage " << s;
                EXPECT_LE(o.goalSeconds, 50.0) << "stage " << s;
                if (s <= 5) {
                    EXPECT_GE(o.goalSeconds, 18.0) << "stage " << s;
                    EXPECT_LE(o.goalSeconds, 30.0) << "stage " << s;
                }
            } else if (model == "worse" && s >= 3) {
                EXPECT_FALSE(o.cleared) << "always taking the worse gate clears stage " << s;
            } else if (model == "lag:0.25") {
                EXPECT_TRUE(o.cleared) << "a quarter second late loses stage " << s;
            } else if (model == "lazy" || model.rfind("lane:", 0) == 0) {
                EXPECT_FALSE(o.cleared) << model << " clears stage " << s << " without steering";
            } else if (model == "gates:0.5") {
                cleared += o.cleared ? 1 : 0;
            }
        }
        coinFlip[s] = 100.0 * cleared / kCoinFlipSeeds;
    }

    // Coin-flip gates: the first stages teach, then a falling curve with breathers.
    std::string curve;
    for (int s : stages)
        curve += std::to_string(s) + ":" + std::to_string(static_cast<int>(coinFlip[s])) + " ";
    SCOPED_TRACE("gates:0.5 clear rates " + curve);
    for (int s = 1; s <= 3; ++s)
        EXPECT_GE(coinFlip[s], 80.0) << "stage " << s;
    for (int s : stages)
        EXPECT_GE(coinFlip[s], 10.0) << "stage " << s;
    double lastFive = 0;
    for (int s = last - 4; s <= last; ++s)
        lastFive += coinFlip[s] / 5.0;
    EXPECT_GE(lastFive, 25.0);
    EXPECT_LE(lastFive, 45.0);
    // Falling: each quarter of the campaign is harder on average than the one before.
    const int block = static_cast<int>(stages.size()) / 4;
    double previous = 101;
    for (int b = 0; b < 4; ++b) {
        double mean = 0;
        for (int s = 1 + b * block; s <= (b + 1) * block; ++s)
            mean += coinFlip[s] / block;
        EXPECT_LT(mean, previous) << "stages " << 1 + b * block << "-" << (b + 1) * block;
        previous = mean;
    }
    // A breather at least every seven stages: a stage 20 points easier than the one before.
    int since = 0;
    for (int s = 2; s <= last; ++s) {
        since = coinFlip[s] >= coinFlip[s - 1] + 20.0 ? 0 : since + 1;
        EXPECT_LT(since, 7) << "no breather in the seven stages up to " << s;
    }
}

} // namespace
