/*
 * Starts the game's launcher as a child process and checks its command-line contract from outside,
 * through the exit status, the output and the files left behind. A refused option or input script
 * gives status 2 and a single line of output, while a broken data table or data directory is
 * reported and the run still ends with 0. Tests that need files build them under their own TempDir
 * and pass the paths through ShellQuote, so no test depends on what another left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::RunConvoy;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

// Counts newline characters, not stretches of text: "a\n" gives 1, "a\nb" also gives 1, and "a" or
// an empty string gives 0. An error message must therefore end its line to pass a check for 1.
int CountLines(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

TEST(LauncherTest, BadCommandLinesGetOneLineAndStatusTwo) {
    // Each entry is shell text, which is why '' can stand for an empty file name. /dev/full opens
    // normally and fails on writing, so that case is refused only if the launcher notices a failed
    // write as well as a failed open.
    const char* cases[] = {"--bogus",
                           "--frame-dt",
                           "--frame-dt abc",
                           "--frame-dt -1",
                           "--max-frames 1.5",
                           "--max-frames -3",
                           "--seed x",
                           "--resources /nonexistent/convoy",
                           "--levels 0",
                           "--levels two",
                           "--levels",
                           "--size 540",
                           "--size 0x960",
                           "--size 540x",
                           "--size -540x960",
                           "--size 540x960x2",
                           "--size 540x99999",
                           "--input",
                           "--report",
                           "--record ''",
                           "--autoplay --input /dev/null",
                           "--autoplay=",
                           "--autoplay=fast",
                           "--autoplay=lane",
                           "--autoplay=lane:300",
                           "--autoplay=lazy:3",
                           "--autoplay=gates:1.5",
                           "--autoplay=gates:nan",
                           "--autoplay=lag:-0.1",
                           "--autoplay=random:0",
                           "--autoplay=worse --input /dev/null",
                           "--input /nonexistent/finger.json",
                           "--report /nonexistent/dir/report.jsonl",
                           "--record /nonexistent/dir/finger.json",
                           "--record /dev/full"};
    for (const char* args : cases) {
        auto r = RunConvoy(args);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the streamed
        // args tell which one broke.
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(CountLines(r.output), 1) << args << ": " << r.output;
    }
}

TEST(LauncherTest, BadInputScriptNamesTheFileAndTheEntry) {
    TempDir dir;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the launcher opens it.
    std::ofstream(dir.file("finger.json")) << R"([{"frame": 5, "type": "down", "x": 1, "y": 2},
                                                 {"frame": 9, "type": "lift", "x": 1, "y": 2}])";
    auto r = RunConvoy("--headless --input " + ShellQuote(dir.file("finger.json")) + " --data-dir " +
                       ShellQuote(dir.file("data")));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(CountLines(r.output), 1) << r.output;
    EXPECT_NE(r.output.find(dir.file("finger.json")), std::string::npos) << r.output;
    // Entries are numbered from zero: the valid "down" is events[0], so the faulty "lift" must be
    // reported as events[1].
    EXPECT_NE(r.output.find("events[1]: unknown type \"lift\""), std::string::npos) << r.output;
}

TEST(LauncherTest, ControlBytesFromAnInputScriptReachTheTerminalEscaped) {
    TempDir dir;
    // An escape that would clear the screen, and a newline, in the one string the error repeats.
    std::ofstream(dir.file("finger.json"), std::ios::binary)
        << R"([{"frame": 5, "type": "\u001b[2J\nrm\u0007", "x": 1, "y": 2}])";
    auto r = RunConvoy("--headless --input " + ShellQuote(dir.file("finger.json")) + " --data-dir " +
                       ShellQuote(dir.file("data")));
    EXPECT_EQ(r.status, 2);
    // The JSON parser turns \n in the type into a real newline. Printed raw it would make this
    // count 2, so 1 shows that it was escaped.
    EXPECT_EQ(CountLines(r.output), 1) << r.output;
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\x07'), std::string::npos) << r.output;
    // The doubled backslashes match visible text: the message must spell out \x1b, \n and \x07 as
    // ordinary characters.
    EXPECT_NE(r.output.find("unknown type \"\\x1b[2J\\nrm\\x07\""), std::string::npos) << r.output;
}

TEST(LauncherTest, HelpAndVersion) {
    auto help = RunConvoy("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--autoplay", "--input", "--record", "--levels", "--report",
                             "--size", "--mute", "--debug"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    auto version = RunConvoy("--version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test; find would
    // also accept "convoy " further on.
    EXPECT_EQ(version.output.rfind("convoy ", 0), 0u);
}

TEST(LauncherTest, HeadlessRunBringsTheGameUpAndLeavesTheSaveAlone) {
    TempDir dir;
    const std::string data = dir.file("data");
    auto r = RunConvoy("--headless --max-frames 120 --data-dir " + ShellQuote(data));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("publisher sdk ready"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("tables loaded 3/3"), std::string::npos) << r.output;
    // Nothing here creates the directory beforehand, so the run itself must have made it, yet
    // without writing a save.
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_FALSE(std::filesystem::exists(data + "/savedata.json"));
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST(LauncherTest, BrokenDataTableIsReportedByNameAndNothingCrashes) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "res" / "DataTable");
    const std::string src = std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/";
    std::filesystem::copy_file(src + "CharacterDataTable.json",
                               dir.path() / "res/DataTable/CharacterDataTable.json");
    std::filesystem::copy_file(src + "LevelEndSequenceDataTable.json",
                               dir.path() / "res/DataTable/LevelEndSequenceDataTable.json");
    // The JSON breaks off inside its first row, so this table cannot be parsed. The two copied
    // tables are intact, which gives the 2/3 expected below.
    std::ofstream(dir.path() / "res/DataTable/StageDataTable.json") << "{\"Elements\": [ {\"StageId\": 1,";
    auto r = RunConvoy("--headless --max-frames 30 --resources " + ShellQuote(dir.file("res")) +
                       " --data-dir " + ShellQuote(dir.file("data")));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("StageDataTable"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("tables loaded 2/3"), std::string::npos) << r.output;
}

TEST(LauncherTest, UnusableDataDirectoryIsReportedNotFatal) {
    TempDir dir;
    std::ofstream(dir.file("blocker")) << "a file where the data dir should be";
    // Each link's target is relative to the link's own directory, so loop-a leads to loop-b and
    // back, and no path through them ever resolves.
    std::filesystem::create_symlink("loop-b", dir.path() / "loop-a");
    std::filesystem::create_symlink("loop-a", dir.path() / "loop-b");
    // The inner directory has to exist before the permissions go, because an ordinary user could
    // not create it afterwards.
    std::filesystem::create_directories(dir.path() / "locked" / "inner");
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::none);
    // Root enters every directory: the locked case runs as an ordinary user.
    const std::string user = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    struct Case {
        std::string dataDir;
        std::string prefix;
    };
    // Four different failures: a parent that is a regular file, a symlink loop, a 5000-character
    // name beyond the usual file name limit, and a directory that may not be entered.
    const Case cases[] = {
        {dir.file("blocker") + "/data", ""},
        {dir.file("loop-a") + "/data", ""},
        {dir.file(std::string(5000, 'n')), ""},
        {dir.file("locked/inner/data"), user},
    };
    for (const Case& c : cases) {
        // Drops the temporary directory's prefix and keeps at most 40 characters, so the
        // 5000-character name does not flood the trace.
        SCOPED_TRACE(c.dataDir.substr(dir.str().size(), 40));
        auto r = RunConvoy("--headless --max-frames 10 --data-dir " + ShellQuote(c.dataDir), c.prefix);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("the data directory is not usable"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.dataDir), std::string::npos) << r.output;
    }
    // The same paths as the resources root are refused as a bad command line.
    auto r = RunConvoy("--headless --resources " + ShellQuote(dir.file("loop-a") + "/res"));
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_EQ(CountLines(r.output), 1) << r.output;
    // Gives the owner access again so that the tree can be listed and deleted. The checks above
    // are all EXPECT, so a failed one does not skip this step.
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_all);
}

} // namespace
