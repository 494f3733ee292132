// Whole levels played through the launcher with the test's own tables and save files,
// checked by what a player or a server would see: the save file, the event log, the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "scenario/ScenarioSupport.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using nlohmann::json;
using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

using Strings = std::vector<std::string>;

// Each test here plays the real executable as a child process and then reads back the files and
// output it left behind. The fixture prepares the input script and the data directory, the test
// writes its own stage and level-end tables, and only then is the game launched, since a run reads
// what is on disk. Runs share nothing but the files under one temporary directory, so a second
// launch within a test carries on from the save and event log of the first. Save, event log and
// report are read afresh after each run.
class WholeGameTest : public testing::Test {
protected:
    void SetUp() override {
        // Play passes this script as --input, so a test that wants another tap position overwrites
        // the same file before launching.
        scenario::WritePulseScript(dir.file("finger.json"), scenario::kTapX, scenario::kTapY, 400);
        // Made here because some tests put a save or pipes into it before the first launch, and an
        // ofstream does not create missing directories.
        std::filesystem::create_directories(data());
    }

    std::string data() const { return dir.file("data"); }
    std::string save() const { return dir.file("data/savedata.json"); }
    std::string events() const { return dir.file("data/events.jsonl"); }
    std::string report() const { return dir.file("report.jsonl"); }

    // The command goes through a shell, so each path is quoted; `extra` is appended unquoted so
    // that it can hold several options. The output holds stdout and stderr together, and the
    // status is -1 when the game did not exit normally.
    testing_support::ProcessResult Play(const std::string& extra) {
        return RunConvoy("--headless --input " + ShellQuote(dir.file("finger.json")) + " --resources " +
                         ShellQuote(dir.file("res")) + " --data-dir " + ShellQuote(data()) + " --report " +
                         ShellQuote(report()) + " " + extra);
    }

    // Parsing throws on text that is not complete JSON, so a half-written save fails the test here
    // instead of showing up as odd values.
    json Save() const { return json::parse(scenario::ReadText(save())); }

    // Gives the stages in the order of the report's lines, one line per level result, so the
    // vector shows both how many levels finished and in which order.
    std::vector<int> ReportedStages() const {
        std::vector<int> stages;
        for (const auto& line : scenario::ReadJsonLines(report()))
            stages.push_back(line["stage"].get<int>());
        return stages;
    }

    // gtest builds a new fixture for each test, so every test gets its own directory and no save
    // leaks from one to the next.
    TempDir dir;
};

TEST_F(WholeGameTest, FirstLaunchClearsStageOneAndMovesOn) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1) + "," + scenario::ClearStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    auto r = Play("--levels 1");
    ASSERT_EQ(r.status, 0) << r.output;
    // A zero exit status does not rule out errors that were only logged, so the output is searched
    // too.
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    const json s = Save();
    // The save names the stage to play next, not the one just cleared.
    EXPECT_EQ(s["stage_id"], 2);
    EXPECT_EQ(s["stage_clear_count"], 1);
    // Comparing the whole array also catches a stray entry for stage 2, which has not been played
    // yet.
    EXPECT_EQ(s["stage_data"], json::parse(R"([{"stageId": 1, "clear_count": 1, "high_score": 0}])"));
    EXPECT_EQ(s["isFirstClear"], false);
    EXPECT_EQ(scenario::EventNames(events()), (Strings{"level_started 1", "level_completed 1"}));

    const auto lines = scenario::ReadJsonLines(report());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["stage"], 1);
    EXPECT_EQ(lines[0]["cleared"], true);
    EXPECT_EQ(lines[0]["tanks"], 1);
    EXPECT_GT(lines[0]["frames"].get<long long>(), 0);
    // The level's time in the event log matches the frames the report counts.
    const auto log = scenario::ReadJsonLines(events());
    // The tolerance is far below one frame (about 0.0167 s), so a count off by a single frame
    // fails. For example, 600 frames must lie 10 s apart in the log, give or take 2 ms.
    EXPECT_NEAR(log[1]["time"].get<double>() - log[0]["time"].get<double>(),
                lines[0]["frames"].get<double>() / 60.0, 0.002);
}

TEST_F(WholeGameTest, LossKeepsTheStageAndRecordsAFailure) {
    // Stage 2 is present and can be cleared, so a loss that wrongly moved on would show as stage 2
    // in the second level.
    scenario::WriteTables(dir.path() / "res", scenario::LossStage(1) + "," + scenario::ClearStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    auto r = Play("--levels 2");
    ASSERT_EQ(r.status, 0) << r.output;

    const json s = Save();
    EXPECT_EQ(s["stage_id"], 1);
    EXPECT_EQ(s["stage_clear_count"], 2); // results are counted, cleared or not
    EXPECT_EQ(s["stage_data"], json::parse(R"([{"stageId": 1, "clear_count": 2, "high_score": 0}])"));
    EXPECT_EQ(scenario::EventNames(events()),
              (Strings{"level_started 1", "level_failed 1", "level_started 1", "level_failed 1"}));
    for (const auto& line : scenario::ReadJsonLines(report())) {
        EXPECT_EQ(line["stage"], 1);
        EXPECT_EQ(line["cleared"], false);
        EXPECT_EQ(line["tanks"], 0);
    }
}

TEST_F(WholeGameTest, ClearedStagesGoInOrderThenTheLastAgainThenAtRandom) {
    scenario::WriteTables(dir.path() / "res",
                          scenario::ClearStage(1) + "," + scenario::ClearStage(2) + "," +
                              scenario::ClearStage(3),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2) + "," + scenario::LevelEnd(3));
    // Five levels cover each kind of step: three in order, the last one again, and one picked at
    // random.
    auto r = Play("--levels 5");
    ASSERT_EQ(r.status, 0) << r.output;
    // The game's progression switches to random order once the last stage is cleared: the
    // save then names stage 4, which plays as 3; random order never picks the current stage
    // or the last one, so from 3 it can only be 1, and from 1 only 2.
    EXPECT_EQ(ReportedStages(), (std::vector<int>{1, 2, 3, 3, 1}));
    EXPECT_EQ(scenario::EventNames(events()),
              (Strings{"level_started 1", "level_completed 1", "level_started 2", "level_completed 2",
                       "level_started 3", "level_completed 3", "level_started 3", "level_completed 3",
                       "level_started 1", "level_completed 1"}));
    const json s = Save();
    // This is the pick for a sixth level. With three stages, leaving out the current stage 1 and
    // the last stage 3 leaves only 2, so a random choice can be checked exactly.
    EXPECT_EQ(s["stage_id"], 2);
    EXPECT_EQ(s["stage_clear_count"], 5);
    EXPECT_EQ(s["isFirstClear"], true);
    EXPECT_EQ(s["once"], true);
}

TEST_F(WholeGameTest, ProgressCarriesOverARestartThroughTheSaveFile) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1) + "," + scenario::ClearStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    ASSERT_EQ(Play("--levels 1").status, 0);
    auto r = Play("--levels 1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReportedStages(), std::vector<int>{2}); // the report starts afresh with each run
    // Unlike the report, the event log is appended to, so it holds the levels of both runs.
    EXPECT_EQ(scenario::EventNames(events()),
              (Strings{"level_started 1", "level_completed 1", "level_started 2", "level_completed 2"}));
    EXPECT_EQ(Save()["stage_clear_count"], 2);
}

TEST_F(WholeGameTest, SavedStageAboveTheHighestPlaysTheHighest) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1) + "," + scenario::ClearStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    // Stage 7 lies well above the table's highest, 2. The count of 9 is there to show that the
    // rest of the save is still honoured.
    std::ofstream(save()) << R"({"stage_id":7,"stage_clear_count":9,"once":false,"isFirstClear":false})";
    auto r = Play("--levels 1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(ReportedStages(), std::vector<int>{2});
    EXPECT_EQ(scenario::EventNames(events()), (Strings{"level_started 2", "level_completed 2"}));
    const json s = Save();
    // 9 from the save plus this level's result; a game that had dropped the save would write 1.
    EXPECT_EQ(s["stage_clear_count"], 10);
    // The save started with false; clearing the highest stage turns it true.
    EXPECT_EQ(s["isFirstClear"], true);
}

TEST_F(WholeGameTest, CorruptSaveIsKeptAsideAndPlayStartsFresh) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1) + "," + scenario::ClearStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    // Cut off in mid-object, yet the part that can be read names stage 2. A game that salvaged it
    // would play 2, so the reported stage 1 shows that nothing was taken over.
    const std::string corrupt = "{\"stage_id\":2,\"stage_clear_count\":";
    std::ofstream(save()) << corrupt;
    auto r = Play("--levels 1");
    ASSERT_EQ(r.status, 0) << r.output;
    // The set-aside copy must match byte for byte, so what was in the damaged save can still be
    // looked at.
    EXPECT_EQ(scenario::ReadText(save() + ".bad"), corrupt);
    EXPECT_EQ(ReportedStages(), std::vector<int>{1});
    const json s = Save();
    // This 2 comes from clearing stage 1 in the fresh game, not from the corrupt text; the clear
    // count of 1 confirms it.
    EXPECT_EQ(s["stage_id"], 2);
    EXPECT_EQ(s["stage_clear_count"], 1);
    EXPECT_NE(r.output.find("savedata.json.bad"), std::string::npos) << r.output;
}

TEST_F(WholeGameTest, PipesInTheDataDirectoryAreReportedNotWaitedOn) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1) + "," + scenario::ClearStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    // mkfifo fails if the path already exists, so the pipes have to be made before any launch in
    // this directory.
    for (const std::string& path : {save(), events(), dir.file("data/settings.json")})
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
    // Nobody writes to or reads from the pipes: a game that opened them would wait for ever.
    auto r = RunConvoy("--headless --input " + ShellQuote(dir.file("finger.json")) + " --resources " +
                           ShellQuote(dir.file("res")) + " --data-dir " + ShellQuote(data()) + " --levels 1",
                       "timeout 60 ");
    // `timeout` ends a game that hangs and exits with 124, so waiting on a pipe shows up as a
    // failed status and not as a stuck test run.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("events.jsonl': not a regular file"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("settings.json': not a regular file"), std::string::npos) << r.output;
    // A pipe in place of the save is treated like a corrupt save: it is moved aside under the .bad
    // name.
    EXPECT_NE(r.output.find("savedata.json.bad"), std::string::npos) << r.output;
    // The save is written beside the pipe it found, which is kept.
    EXPECT_EQ(Save()["stage_id"], 2);
    // Still a pipe under the new name, so it was renamed, not read and copied.
    EXPECT_TRUE(std::filesystem::is_fifo(save() + ".bad"));
    EXPECT_TRUE(std::filesystem::is_fifo(events()));
}

TEST_F(WholeGameTest, StageBelowTheFirstPlaysTheFirstWithAWarning) {
    // The table starts at stage 2. No save asks for the starting stage 1; a save without
    // the member reads as 0.
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(2) + "," + scenario::ClearStage(3),
                          scenario::LevelEnd(2) + "," + scenario::LevelEnd(3));
    // In order: no file, which asks for stage 1; no member, which reads as 0; a negative stage;
    // and the smallest 32-bit int, where negating or subtracting would overflow.
    const char* saves[] = {nullptr, "{}", R"({"stage_id":-5})", R"({"stage_id":-2147483648})"};
    for (const char* saved : saves) {
        SCOPED_TRACE(saved ? saved : "no save");
        // The case before left a save naming stage 3 and an event log that would be appended to,
        // so each case starts from an empty directory. The report needs no clearing, as each run
        // starts it afresh.
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        if (saved) std::ofstream(save()) << saved;
        // A game that waits would never reach the level result.
        auto r = Play("--levels 1 --max-frames 3000");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(ReportedStages(), std::vector<int>{2});
        EXPECT_EQ(scenario::EventNames(events()), (Strings{"level_started 2", "level_completed 2"}));
        EXPECT_EQ(Save()["stage_id"], 3);
        EXPECT_NE(r.output.find("[warning] Stage"), std::string::npos) << r.output;
        // The message is checked in two pieces because the stage asked for differs from case to
        // case.
        EXPECT_NE(r.output.find("below the first stage 2 of the stage table; playing stage 2"),
                  std::string::npos)
            << r.output;
    }
}

TEST_F(WholeGameTest, StageTheTablesLackIsReportedOnceAndHoldsTheGameCovered) {
    // Each case leaves a gap for stage 2 in just one of the two tables and fills the other, so the
    // error has to name the right one in `table`.
    struct Case {
        const char* label;
        std::string stageRows;
        std::string levelEndRows;
        const char* table;
    };
    // Stage 2 is asked for, as after a clear of stage 1.
    const Case cases[] = {
        {"a table that skips stage 2", scenario::ClearStage(1) + "," + scenario::ClearStage(3),
         scenario::LevelEnd(1) + "," + scenario::LevelEnd(2) + "," + scenario::LevelEnd(3),
         "DataTable/StageDataTable"},
        {"a stage without level-end rows", scenario::ClearStage(1) + "," + scenario::ClearStage(2),
         scenario::LevelEnd(1), "DataTable/LevelEndSequenceDataTable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(data());
        std::filesystem::create_directories(data());
        scenario::WriteTables(dir.path() / "res", c.stageRows, c.levelEndRows);
        // Kept in a variable so that the file can be compared with it after the run, byte for
        // byte.
        const std::string saved = R"({"stage_id":2,"stage_clear_count":1})";
        std::ofstream(save()) << saved;
        // No level can finish here, so a frame limit ends the run; --levels would have nothing to
        // count.
        auto r = Play("--max-frames 240");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("ran 240 frames, 0 level results; game state StageCreate, screen cover 1.00"),
                  std::string::npos)
            << r.output;
        const std::string error =
            std::string("[error] Stage 2 has no rows in data table '") + c.table + "'; the game waits";
        const auto at = r.output.find(error);
        EXPECT_NE(at, std::string::npos) << r.output;
        // The first match begins with "[error]" itself, so searching from one character later
        // finds only a further error. If there was no match, npos + 1 wraps to 0 and the whole
        // output is searched.
        EXPECT_EQ(r.output.find("[error]", at + 1), std::string::npos) << "one error only: " << r.output;
        EXPECT_EQ(scenario::ReadText(save()), saved);
        // The log is not even created, since no level started.
        EXPECT_FALSE(std::filesystem::exists(events()));
        EXPECT_EQ(scenario::ReadText(report()), "");
    }
}

} // namespace

namespace {

TEST_F(WholeGameTest, ReportThatCannotBeWrittenEndsTheRunWithAnError) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1), scenario::LevelEnd(1));
    // Play always reports to the fixture's own file, so the command is spelled out here. On Linux
    // /dev/full can be opened but fails every write with "No space left on device", which tests
    // the write and not the opening.
    auto r = RunConvoy("--headless --input " + ShellQuote(dir.file("finger.json")) + " --resources " +
                       ShellQuote(dir.file("res")) + " --data-dir " + ShellQuote(data()) +
                       " --report /dev/full --levels 3");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("convoy: cannot write '/dev/full': No space left on device"), std::string::npos)
        << r.output;
    // It stops at the first result it could not report.
    EXPECT_NE(r.output.find("1 level results"), std::string::npos) << r.output;
}

TEST_F(WholeGameTest, ScreenSizeDecidesWhereTheFingerLands) {
    scenario::WriteTables(dir.path() / "res", scenario::ClearStage(1) + "," + scenario::ClearStage(2),
                          scenario::LevelEnd(1) + "," + scenario::LevelEnd(2));
    // Over the result button of a 1080x1920 screen, below the bottom of the default one.
    scenario::WritePulseScript(dir.file("finger.json"), 540, 1520, 400);
    // A second level is reached only if the tap also hits the result button after the first.
    auto big = Play("--size 1080x1920 --mute --levels 2");
    ASSERT_EQ(big.status, 0) << big.output;
    EXPECT_EQ(ReportedStages(), (std::vector<int>{1, 2}));
    // The same script without --size: the tap falls off the screen, so the game is still at the
    // title when the frame limit ends the run.
    auto small = Play("--max-frames 600");
    ASSERT_EQ(small.status, 0) << small.output;
    EXPECT_NE(small.output.find("game state TitleWait"), std::string::npos) << small.output;
}

} // namespace
