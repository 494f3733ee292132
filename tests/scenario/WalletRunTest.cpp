// Whole runs with the wallet: a run in which nothing is bought is the same run as before the
// wallet existed (compared against files taken from the game without it), the wallet holds
// what the levels banked, and the result panels show the report's figures.
//
// The golden files under golden/wallet-free-run/ come from the game before the wallet, run
// as GoldenRun below runs it. When the game's results change on purpose (the simulation's
// maths, its rules), take them again: CONVOY_WRITE_GOLDEN=1 ctest -R WalletRunTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/AutoPlayer.h"
#include "app/LevelWatcher.h"
#include "engine/core/StringFormat.h"
#include "game/flow/GameManager.h"
#include "game/meta/WalletManager.h"
#include "game/ui/UILose.h"
#include "game/ui/UIResult.h"
#include "game/ui/UIResultReward.h"
#include "game/ui/UIWin.h"
#include "scenario/ScenarioSupport.h"
#include "support/GameRun.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

const std::string kGoldenDir = std::string(CONVOY_SOURCE_DIR) + "/tests/scenario/golden/wallet-free-run/";

// Stage 1 is cleared with coins from the road and the bonus run; stage 2 is lost after two
// coins were picked up (a wall of drums no squad breaks), so the wallet keeps those.
std::string StageRows() {
    const char* rows = R"(
      {"StageId": 1, "ObjectType": 1, "Timing": 0, "PosX": 0.5},
      {"StageId": 1, "ObjectType": 7, "Timing": 0.4, "PosX": 0.5},
      {"StageId": 1, "ObjectType": 7, "Timing": 0.6, "PosX": 0.5},
      {"StageId": 1, "ObjectType": 3, "Timing": 0.9, "PosX": 0.25, "Value1": 0.5, "Value2": 1, "Value3": 10},
      {"StageId": 1, "ObjectType": 3, "Timing": 0.9, "PosX": 0.75, "Value1": 0.5, "Value2": 2, "Value3": 10},
      {"StageId": 1, "ObjectType": 2, "Timing": 1.6, "PosX": 0.5},
      {"StageId": 2, "ObjectType": 1, "Timing": 0, "PosX": 0.5},
      {"StageId": 2, "ObjectType": 7, "Timing": 0.3, "PosX": 0.5},
      {"StageId": 2, "ObjectType": 7, "Timing": 0.45, "PosX": 0.5},
      {"StageId": 2, "ObjectType": 6, "Timing": 0.8, "PosX": 0.1, "Value1": 1, "Value2": 99999},
      {"StageId": 2, "ObjectType": 6, "Timing": 0.8, "PosX": 0.3, "Value1": 1, "Value2": 99999},
      {"StageId": 2, "ObjectType": 6, "Timing": 0.8, "PosX": 0.5, "Value1": 1, "Value2": 99999},
      {"StageId": 2, "ObjectType": 6, "Timing": 0.8, "PosX": 0.7, "Value1": 1, "Value2": 99999},
      {"StageId": 2, "ObjectType": 6, "Timing": 0.8, "PosX": 0.9, "Value1": 1, "Value2": 99999},
      {"StageId": 2, "ObjectType": 2, "Timing": 1.6, "PosX": 0.5})";
    return rows;
}

std::string LevelEndRows() {
    return R"({"StageId": 1, "BaseColorCode": "#FF5252", "Timing": 0.5, "Value": 3},
              {"StageId": 1, "BaseColorCode": "#FFD740", "Timing": 1.0, "Value": 6},
              {"StageId": 2, "BaseColorCode": "#FF5252", "Timing": 0.5, "Value": 3})";
}

// The report without the wallet's members, one line per result as the launcher writes them.
std::string WithoutWallet(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& text : lines) {
        auto line = nlohmann::ordered_json::parse(text);
        for (const char* key : {"earned", "wallet", "upgrades"})
            line.erase(key);
        out += line.dump() + "\n";
    }
    return out;
}

TEST(WalletRunTest, ARunWithNothingBoughtIsTheRunOfTheGameWithoutAWallet) {
    TempDir dir;
    scenario::WriteTables(dir.path() / "res", StageRows(), LevelEndRows());
    // The shop is open; the scripted finger never taps a card.
    std::filesystem::copy_file(std::string(CONVOY_SOURCE_DIR) +
                                   "/assets/Resources/DataTable/UpgradeDataTable.json",
                               dir.path() / "res" / "DataTable" / "UpgradeDataTable.json");
    scenario::WritePulseScript(dir.file("pulse.json"), scenario::kTapX, scenario::kTapY, 400);
    const std::string data = dir.file("data");
    auto r = RunConvoy("--headless --input " + ShellQuote(dir.file("pulse.json")) + " --resources " +
                       ShellQuote(dir.file("res")) + " --levels 3 --report " +
                       ShellQuote(dir.file("report.jsonl")) + " --data-dir " + ShellQuote(data));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    const auto lines = scenario::ReadJsonLines(dir.file("report.jsonl"));
    ASSERT_EQ(lines.size(), 3u);

    const std::string report = WithoutWallet(scenario::ReadLines(dir.file("report.jsonl")));
    const std::string save = scenario::ReadText(data + "/savedata.json");
    const std::string events = scenario::ReadText(data + "/events.jsonl");
    if (std::getenv("CONVOY_WRITE_GOLDEN")) {
        std::filesystem::create_directories(kGoldenDir);
        std::ofstream(kGoldenDir + "report.jsonl", std::ios::binary) << report;
        std::ofstream(kGoldenDir + "savedata.json", std::ios::binary) << save;
        std::ofstream(kGoldenDir + "events.jsonl", std::ios::binary) << events;
    }
    const char* retake =
        "the game's results changed; if on purpose, see this file's header to take the golden files again";
    EXPECT_EQ(report, scenario::ReadText(kGoldenDir + "report.jsonl")) << retake;
    EXPECT_EQ(save, scenario::ReadText(kGoldenDir + "savedata.json")) << retake;
    EXPECT_EQ(events, scenario::ReadText(kGoldenDir + "events.jsonl")) << retake;

    // The wallet banked every level's coins, the lost one's too, and nothing was bought.
    int banked = 0;
    for (const auto& line : lines) {
        EXPECT_EQ(line["earned"], line["money"]);
        banked += line["earned"].get<int>();
        EXPECT_EQ(line["wallet"], banked);
        EXPECT_EQ(line["upgrades"],
                  nlohmann::json::parse(R"({"start_tanks":0,"fire_rate":0,"fire_range":0})"));
    }
    EXPECT_GT(lines[1]["earned"].get<int>(), 0)
        << "the lost level keeps the coins picked up before the crash";
    const auto wallet = nlohmann::json::parse(scenario::ReadText(data + "/wallet.json"));
    EXPECT_EQ(wallet["money"], banked);
    EXPECT_GE(wallet["best_bonus"].get<int>(), 1);
}

// The built-in player plays, and shops, through the launcher; after each result the panel
// that shows it is read once its count is over.
struct PanelFigures {
    bool cleared = false;
    int earned = -1, multiplier = -1, wallet = -1;
    std::string earnedText, walletText;
};

TEST(WalletRunTest, ResultPanelsShowTheFiguresOfTheReport) {
    TempDir dir;
    scenario::WriteTables(dir.path() / "res", StageRows(), LevelEndRows());
    std::filesystem::copy_file(std::string(CONVOY_SOURCE_DIR) +
                                   "/assets/Resources/DataTable/UpgradeDataTable.json",
                               dir.path() / "res" / "DataTable" / "UpgradeDataTable.json");
    testing_support::GameRun run(dir.file("res"));
    convoy::app::AutoPlayer player;
    player.SetShopping(true); // the totals then count what was spent too
    convoy::app::LevelWatcher watcher;
    std::vector<convoy::app::LevelResult> reports;
    std::vector<PanelFigures> panels;
    bool read = true;
    const auto played = run.Play(
        [&](std::vector<convoy::app::FingerEvent>& out) {
            convoy::app::LevelResult result;
            if (watcher.AfterFrame(result)) {
                reports.push_back(result);
                read = false;
            }
            convoy::GameManager* game = convoy::GameManager::Instance();
            convoy::UIResult* screen = game ? game->m_UiResult.Get() : nullptr;
            if (!read && screen) {
                const bool cleared = game->IsStageClear();
                engine::SceneObject& panel =
                    cleared ? screen->UiWin()->sceneObject() : screen->UiLose()->sceneObject();
                auto* reward = panel.GetComponentInChildren<convoy::UIResultReward>();
                if (reward && reward->ShownEarned() >= 0 && !reward->IsCounting()) {
                    PanelFigures f;
                    f.cleared = cleared;
                    f.earned = reward->ShownEarned();
                    f.multiplier = reward->ShownMultiplier();
                    f.wallet = reward->ShownWallet();
                    if (engine::Transform* earned = reward->transform().Find("Earned"))
                        f.earnedText = earned->sceneObject().GetComponent<engine::Text>()->text();
                    panels.push_back(f);
                    read = true;
                }
            }
            player.Decide(out);
        },
        3);
    ASSERT_EQ(played.size(), 3u);
    ASSERT_EQ(reports.size(), 3u);
    ASSERT_EQ(panels.size(), 3u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        const auto line = nlohmann::json::parse(reports[i].ToJson());
        EXPECT_EQ(panels[i].cleared, line["cleared"].get<bool>());
        EXPECT_EQ(panels[i].earned, line["earned"].get<int>());
        EXPECT_EQ(panels[i].earnedText, engine::Format("+{0:N0}", line["earned"].get<int>()));
        EXPECT_EQ(panels[i].wallet, line["wallet"].get<int>());
        if (panels[i].cleared)
            EXPECT_GE(panels[i].multiplier, 1);
        else
            EXPECT_EQ(panels[i].multiplier, 0);
    }
    EXPECT_TRUE(panels[0].cleared);
    EXPECT_FALSE(panels[1].cleared);
    EXPECT_LT(reports[1].wallet, reports[0].wallet + reports[1].earned)
        << "something was bought on the second title";
}

} // namespace

namespace {

TEST(WalletRunTest, BuiltInPlayerFromAFreshDataDirBanksItsCoinsLessWhatItSpent) {
    TempDir dir;
    const std::string data = dir.file("data");
    // The tables of the source tree, which the prices below are read from.
    auto r = RunConvoy("--headless --autoplay --levels 10 --report " + ShellQuote(dir.file("report.jsonl")) +
                       " --data-dir " + ShellQuote(data) + " --resources " +
                       ShellQuote(std::string(CONVOY_SOURCE_DIR) + "/assets/Resources"));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto lines = scenario::ReadJsonLines(dir.file("report.jsonl"));
    ASSERT_EQ(lines.size(), 10u);

    const auto prices = nlohmann::json::parse(scenario::ReadText(
        std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/UpgradeDataTable.json"));
    long long earned = 0, spent = 0;
    for (const auto& line : lines)
        earned += line["earned"].get<int>();
    const auto wallet = nlohmann::json::parse(scenario::ReadText(data + "/wallet.json"));
    int bought = 0;
    for (const auto& row : prices["Elements"]) {
        const int level = wallet["upgrades"][row["Upgrade"].get<std::string>()].get<int>();
        bought += level;
        for (int i = 0; i < level; ++i)
            spent += row["Prices"][static_cast<std::size_t>(i)].get<int>();
    }
    EXPECT_GE(bought, 1);
    EXPECT_EQ(wallet["money"].get<long long>(), earned - spent);
    EXPECT_EQ(lines.back()["wallet"], wallet["money"]);
    EXPECT_EQ(lines.back()["upgrades"], wallet["upgrades"]);

    // The save keeps exactly its own members, in its own order.
    const auto save = nlohmann::ordered_json::parse(scenario::ReadText(data + "/savedata.json"));
    std::vector<std::string> members;
    for (const auto& [key, value] : save.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"stage_id", "stage_clear_count", "stage_data", "once",
                                                 "isFirstClear"}));
}

} // namespace

namespace {

// Coins are written before progress: when the wallet cannot be written the level's progress is
// not written either, so the level is played again and its coins earned again, never lost.
TEST(WalletRunTest, AWalletThatCannotBeWrittenKeepsTheSaveAsItWas) {
    TempDir dir;
    scenario::WriteTables(dir.path() / "res", StageRows(), LevelEndRows());
    scenario::WritePulseScript(dir.file("pulse.json"), scenario::kTapX, scenario::kTapY, 400);
    const std::string data = dir.file("data");
    // A directory where the wallet's temporary file must go: the atomic write fails.
    std::filesystem::create_directories(data + "/wallet.json.tmp");
    const std::string run = "--headless --input " + ShellQuote(dir.file("pulse.json")) + " --resources " +
                            ShellQuote(dir.file("res")) + " --levels 1 --data-dir " + ShellQuote(data);
    auto r = RunConvoy(run);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Cannot write wallet file"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(data + "/savedata.json"));
    EXPECT_FALSE(std::filesystem::exists(data + "/wallet.json"));

    std::filesystem::remove(data + "/wallet.json.tmp");
    r = RunConvoy(run + " --report " + ShellQuote(dir.file("report.jsonl")));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto lines = scenario::ReadJsonLines(dir.file("report.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["stage"], 1) << "the first stage again";
    EXPECT_EQ(nlohmann::json::parse(scenario::ReadText(data + "/wallet.json"))["money"], lines[0]["earned"]);
    EXPECT_EQ(nlohmann::json::parse(scenario::ReadText(data + "/savedata.json"))["stage_id"], 2);
}

} // namespace
