// A recorded run replayed with --input must be the same run: same report, same save file,
// same event log, and the replay's own recording the same script.
//
// The event log is compared whole, times included: the SDK stand-in stamps each event with
// the game's unscaled time, which in a headless run is the sum of the fixed frame times, so
// a replay that takes the same frames reproduces it to the bit.
#include <gtest/gtest.h>

#include <fstream>

#include "scenario/ScenarioSupport.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

struct RunOutput {
    std::string report, save, events, recording;
};

class ReplayTest : public testing::Test {
protected:
    // Runs with `finger` (the --autoplay or --input part) and returns what it left.
    RunOutput Play(const std::string& name, const std::string& finger, const std::string& extra) {
        const std::string data = dir.file(name + "-data");
        auto r = RunConvoy("--headless " + finger + " --data-dir " + ShellQuote(data) + " --report " +
                           ShellQuote(dir.file(name + "-report.jsonl")) + " --record " +
                           ShellQuote(dir.file(name + "-finger.json")) + " " + extra);
        EXPECT_EQ(r.status, 0) << name << ": " << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << name << ": " << r.output;
        return {scenario::ReadText(dir.file(name + "-report.jsonl")),
                scenario::ReadText(data + "/savedata.json"), scenario::ReadText(data + "/events.jsonl"),
                scenario::ReadText(dir.file(name + "-finger.json"))};
    }

    void ExpectSameRun(const RunOutput& original, const RunOutput& replay, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(replay.report, original.report);
        EXPECT_EQ(replay.save, original.save);
        EXPECT_EQ(replay.events, original.events);
        EXPECT_EQ(replay.recording, original.recording);
    }

    TempDir dir;
};

TEST_F(ReplayTest, BuiltInPlayerRunOfTheFirstStageReplaysExactlyTwice) {
    const RunOutput original = Play("original", "--autoplay", "--levels 1");
    const auto lines = scenario::ReadJsonLines(dir.file("original-report.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["stage"], 1);
    const auto recorded = nlohmann::json::parse(original.recording);
    EXPECT_EQ(recorded["origin"], "top-left");
    EXPECT_GE(recorded["events"].size(), 2u);
    for (const auto& e : recorded["events"])
        EXPECT_TRUE(e.contains("frame")) << e;

    const std::string replay = "--input " + ShellQuote(dir.file("original-finger.json"));
    ExpectSameRun(original, Play("first", replay, "--levels 1"), "first replay");
    ExpectSameRun(original, Play("second", replay, "--levels 1"), "second replay");
}

TEST_F(ReplayTest, RecordingOfATimedBottomLeftScriptReplaysTheSameRun) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1) + "," + scenario::LossStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    // The pulse finger in seconds and engine coordinates: a script keyed by "t" lands on
    // whichever frame reaches the time, and the recording must name that frame.
    // First a second finger that is cancelled, so ids and cancels are recorded too.
    nlohmann::json events = nlohmann::json::array();
    events.push_back({{"t", 0.02}, {"type", "down"}, {"x", 100}, {"y", 100}, {"id", 3}});
    events.push_back({{"t", 0.05}, {"type", "cancel"}, {"id", 3}});
    for (int i = 0; i < 200; ++i) {
        const double down = 0.17 + 0.37 * i;
        events.push_back({{"t", down}, {"type", "down"}, {"x", 270.5}, {"y", 200.25}});
        events.push_back({{"t", down + 0.33}, {"type", "up"}, {"x", 270.5}, {"y", 200.25}});
    }
    std::ofstream(dir.file("timed.json"))
        << nlohmann::json{{"origin", "bottom-left"}, {"events", events}}.dump();
    const std::string tables = "--resources " + ShellQuote(dir.file("res"));

    const RunOutput original =
        Play("original", "--input " + ShellQuote(dir.file("timed.json")), tables + " --levels 2");
    EXPECT_EQ(scenario::EventNames(dir.file("original-data/events.jsonl")),
              (std::vector<std::string>{"level_started 1", "level_completed 1", "level_started 2",
                                        "level_failed 2"}));
    const auto recorded = nlohmann::json::parse(original.recording);
    EXPECT_EQ(recorded["origin"], "bottom-left");
    ASSERT_GE(recorded["events"].size(), 3u);
    EXPECT_EQ(recorded["events"][0]["id"], 3);
    // Frame 3 is the first to reach t = 0.05.
    EXPECT_EQ(recorded["events"][1], nlohmann::json::parse(R"({"frame": 3, "type": "cancel", "id": 3})"));
    EXPECT_EQ(recorded["events"][2]["x"], 270.5);
    EXPECT_EQ(recorded["events"][2]["y"], 200.25);

    ExpectSameRun(
        original,
        Play("replay", "--input " + ShellQuote(dir.file("original-finger.json")), tables + " --levels 2"),
        "replay");
}

} // namespace
