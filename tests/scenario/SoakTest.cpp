// Two hundred levels of the built-in player on the first three built-in stages (real
// stages, short enough that the run fits the test budget) in one process. Run in
// the sanitizer build (see tests/CMakeLists.txt): no sanitizer report, a valid save file
// after every level, and resident memory that stays level from level 20 to level 200.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "scenario/ScenarioSupport.h"
#include "support/RunProcess.h"
#include "support/TestWorld.h"

using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

constexpr int kLevels = 200;
constexpr int kBaselineLevel = 20;

TEST(SoakTest, TwoHundredLevelsOfTheBuiltInPlayer) {
    TempDir dir;
    const std::string report = dir.file("report.jsonl");
    const std::string save = dir.file("data/savedata.json");
    // The sanitizer keeps freed memory in quarantine to catch late use, 256 MB of it by
    // default: resident memory would climb until that fills. A small one still catches use
    // right after a free and lets resident memory show the game's own.
    scenario::WriteShippedTablesUpTo(dir.file("res"), 3);
    const pid_t pid = testing_support::StartConvoy(
        "--headless --autoplay --mute --resources " + ShellQuote(dir.file("res")) + " --levels " +
            std::to_string(kLevels) + " --report " + ShellQuote(report) + " --data-dir " +
            ShellQuote(dir.file("data")),
        dir.file("output.txt"), "ASAN_OPTIONS=\"${ASAN_OPTIONS}:quarantine_size_mb=8\"");
    ASSERT_GT(pid, 0);

    // Watch the report grow: at each new line, the save file must parse and count every
    // result so far, and the resident memory is sampled.
    std::map<int, long> residentAtLevel;
    std::size_t seen = 0;
    int status = -1;
    for (bool exited = false; !exited;) {
        exited = testing_support::ExitedYet(pid, status);
        const auto lines = scenario::ReadLines(report);
        if (lines.size() == seen) {
            if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        seen = lines.size();
        if (!exited) residentAtLevel[static_cast<int>(seen)] = testing_support::ResidentKb(pid);
        const auto last = nlohmann::json::parse(lines.back(), nullptr, false);
        ASSERT_FALSE(last.is_discarded()) << "report line " << seen << ": " << lines.back();
        const auto saved = nlohmann::json::parse(scenario::ReadText(save), nullptr, false);
        ASSERT_TRUE(saved.is_object())
            << "save file after level " << seen << ": " << scenario::ReadText(save);
        // Another level may have ended since the line was read; never fewer.
        EXPECT_GE(saved.value("stage_clear_count", 0), static_cast<int>(seen)) << "after level " << seen;
    }

    const std::string output = scenario::ReadText(dir.file("output.txt"));
    EXPECT_EQ(status, 0) << output;
    for (const char* marker : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_EQ(output.find(marker), std::string::npos) << output;
    EXPECT_NE(output.find(std::to_string(kLevels) + " level results"), std::string::npos) << output;
    ASSERT_EQ(seen, static_cast<std::size_t>(kLevels));
    const auto saved = nlohmann::json::parse(scenario::ReadText(save));
    EXPECT_EQ(saved["stage_clear_count"], kLevels);

    auto first = residentAtLevel.lower_bound(kBaselineLevel);
    ASSERT_NE(first, residentAtLevel.end());
    const long baseline = first->second;
    long highest = 0;
    int highestAt = 0;
    for (auto it = first; it != residentAtLevel.end(); ++it)
        if (it->second > highest) highest = it->second, highestAt = it->first;
    ASSERT_GT(baseline, 0);
    ASSERT_GT(residentAtLevel.rbegin()->first, kLevels - 20) << "too few samples near the end";
    // A few percent for the allocator's own caches and page rounding.
    EXPECT_LE(highest, baseline + baseline / 20 + 1024)
        << "resident " << baseline << " kB at level " << first->first << ", " << highest << " kB at level "
        << highestAt;
    std::printf("soak: resident %ld kB at level %d, at most %ld kB (level %d) up to level %d\n", baseline,
                first->first, highest, highestAt, residentAtLevel.rbegin()->first);
}

} // namespace
