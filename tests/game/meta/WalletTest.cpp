/*
 * Tests the wallet's money, upgrade levels and best bonus, first as a value read from and written
 * to JSON text, then through the component that keeps it in wallet.json. Reading treats bad input
 * in two ways: a number out of range or an unknown upgrade is corrected with a warning, while
 * broken JSON or a wrong type refuses the whole text. In the file tests the persistent path is set
 * before the manager loads. Recording a result then changes the wallet in memory, and saving puts
 * it on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/meta/Wallet.h"
#include "game/meta/WalletManager.h"
#include "support/TestWorld.h"

using convoy::UpgradeType;
using convoy::Wallet;
using convoy::WalletManager;

namespace {

// Reads the bytes unchanged, so the expected JSON can be compared exactly. A missing file gives an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, so the file is complete and closed when the statement ends.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Sorted, because the order of directory iteration is unspecified and the result is compared as a
// whole list.
std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// One input text with its expected outcome. Money, levels, best bonus and warnings are compared
// only when the text is expected to be readable.
struct ReadCase {
    const char* name;
    const char* text;
    bool reads;
    int money;
    // In the order start_tanks, fire_rate, fire_range.
    convoy::UpgradeLevels levels;
    int bestBonus;
    int warnings;
};

TEST(WalletTest, ReadsClampsOrRefusesEachFile) {
    // An unknown top-level member is ignored silently, but an unknown upgrade costs a warning.
    // Numbers are brought into range with one warning each: -40 becomes 0, 12.9 becomes 12 and
    // 99999999999 becomes INT_MAX.
    const ReadCase cases[] = {
        {"whole",
         R"({"money":120,"upgrades":{"start_tanks":1,"fire_rate":0,"fire_range":2},"best_bonus":3})",
         true,
         120,
         {1, 0, 2},
         3,
         0},
        {"empty object keeps the defaults", "{}", true, 0, {0, 0, 0}, 0, 0},
        {"nulls keep the defaults", R"({"money":null,"upgrades":null})", true, 0, {0, 0, 0}, 0, 0},
        {"unknown members are ignored", R"({"money":5,"gems":9})", true, 5, {0, 0, 0}, 0, 0},
        {"negative money", R"({"money":-40})", true, 0, {0, 0, 0}, 0, 1},
        {"money above the int range saturates", R"({"money":99999999999})", true, INT_MAX, {0, 0, 0}, 0, 1},
        {"fractional money is cut", R"({"money":12.9})", true, 12, {0, 0, 0}, 0, 1},
        {"unknown upgrade is dropped",
         R"({"upgrades":{"start_tanks":2,"laser":4}})",
         true,
         0,
         {2, 0, 0},
         0,
         1},
        {"negative level", R"({"upgrades":{"fire_rate":-3}})", true, 0, {0, 0, 0}, 0, 1},
        {"negative best bonus", R"({"money":1,"best_bonus":-2})", true, 1, {0, 0, 0}, 0, 1},
        {"not JSON", R"({"money":12)", false, 0, {}, 0, 0},
        {"not an object", "[1,2]", false, 0, {}, 0, 0},
        {"money of the wrong type", R"({"money":"lots"})", false, 0, {}, 0, 0},
        {"upgrades of the wrong type", R"({"upgrades":[1]})", false, 0, {}, 0, 0},
        {"a level of the wrong type", R"({"upgrades":{"start_tanks":true}})", false, 0, {}, 0, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Wallet wallet;
        wallet.Earn(7); // a failed read leaves the wallet as it was
        // New for each case, so the count below belongs to this text alone.
        std::vector<std::string> warnings;
        std::string error;
        ASSERT_EQ(Wallet::FromJson(c.text, wallet, warnings, error), c.reads) << error;
        if (!c.reads) {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(wallet.Money(), 7);
            continue;
        }
        // A successful read replaces the old contents, so the 7 earned before is gone even for an
        // empty object.
        EXPECT_EQ(wallet.Money(), c.money);
        EXPECT_EQ(wallet.Levels(), c.levels);
        EXPECT_EQ(wallet.BestBonus(), c.bestBonus);
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
    }
}

TEST(WalletTest, WritesEveryMemberInOrderAndReadsItBack) {
    Wallet wallet;
    wallet.Earn(250);
    wallet.SetLevel(UpgradeType::FireRange, 2);
    // The bonus is a maximum: 4 and then 2 leaves 4.
    wallet.ReachBonus(4);
    wallet.ReachBonus(2);
    const std::string text = wallet.ToJson();
    EXPECT_EQ(text,
              R"({"money":250,"upgrades":{"start_tanks":0,"fire_rate":0,"fire_range":2},"best_bonus":4})");
    Wallet read;
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(Wallet::FromJson(text, read, warnings, error));
    // Comparing the rewritten text checks all the written members at once.
    EXPECT_EQ(read.ToJson(), text);
}

TEST(WalletTest, MoneySaturatesAndSpendingNeedsThePrice) {
    Wallet wallet;
    // 5 below the limit plus 100 would overflow an int, so the sum stops at INT_MAX. A negative
    // amount is then ignored instead of taking money away.
    wallet.Earn(INT_MAX - 5);
    wallet.Earn(100);
    EXPECT_EQ(wallet.Money(), INT_MAX);
    wallet.Earn(-50);
    EXPECT_EQ(wallet.Money(), INT_MAX);

    Wallet poor;
    poor.Earn(99);
    // One coin short is refused and leaves the 99 untouched; a price equal to the balance is
    // accepted and leaves 0.
    EXPECT_FALSE(poor.TrySpend(100));
    EXPECT_EQ(poor.Money(), 99);
    EXPECT_TRUE(poor.TrySpend(99));
    EXPECT_EQ(poor.Money(), 0);
}

TEST(WalletTest, LevelsAboveTheirMaximumAreLoweredWithAWarningEach) {
    Wallet wallet;
    std::vector<std::string> warnings;
    std::string error;
    // Reading knows no upper limits, so 12, 3 and 9 come through as they are. The maxima are
    // applied in a separate step by ClampLevels.
    ASSERT_TRUE(Wallet::FromJson(R"({"upgrades":{"start_tanks":12,"fire_rate":3,"fire_range":9}})", wallet,
                                 warnings, error));
    // Against limits of 4, 6 and 6, 12 drops to 4, 3 stays and 9 drops to 6: two levels changed,
    // two warnings.
    wallet.ClampLevels({4, 6, 6}, warnings);
    EXPECT_EQ(wallet.Levels(), (convoy::UpgradeLevels{4, 3, 6}));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("start_tanks"), std::string::npos);
}

class WalletFileTest : public testing::Test {
protected:
    // The manager gets its path from the application, so the path must point at the temporary
    // directory before a test calls Load.
    WalletFileTest() {
        engine::Application::SetPersistentDataPath(dir.str());
        manager = &engine::SceneObject::Create("Wallet").AddComponent<WalletManager>();
    }
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    WalletManager* manager = nullptr;
    // Initialised from the directory, which therefore has to be declared above it.
    std::string path = dir.file("wallet.json");
};

// Loading alone writes nothing, not even a default wallet.
TEST_F(WalletFileTest, NoFileGivesAnEmptyWalletAndNoFileIsMade) {
    manager->Load();
    EXPECT_TRUE(manager->IsLoaded());
    EXPECT_EQ(manager->GetWallet().Money(), 0);
    EXPECT_TRUE(FileNames(dir.path()).empty());
}

TEST_F(WalletFileTest, WriteReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    // The two other upgrades and the best bonus are missing here; they take 0 on loading, and the
    // save writes all of them out.
    WriteFile(path, R"({"money":40,"upgrades":{"fire_rate":1}})");
    manager->Load();
    // 40 from the file plus 70 earned gives the 110 expected below, and the bonus of 3 beats the
    // default of 0.
    manager->RecordResult(true, 70, 3);
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadFile(path),
              R"({"money":110,"upgrades":{"start_tanks":0,"fire_rate":1,"fire_range":0},"best_bonus":3})");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"wallet.json"});

    // A separate manager can know the 110 only from the file.
    auto& again = engine::SceneObject::Create("Again").AddComponent<WalletManager>();
    again.Load();
    EXPECT_EQ(again.GetWallet().Money(), 110);
}

TEST_F(WalletFileTest, UnreadableFileIsKeptAsideBeforeAFreshOneIsWritten) {
    const std::string broken = R"({"money": 900, "upgrades": )";
    WriteFile(path, broken);
    engine::LogCapture log;
    manager->Load();
    // The 900 is legible in the broken text but is not used; the wallet starts empty.
    EXPECT_EQ(manager->GetWallet().Money(), 0);
    // Nothing is touched until the next write.
    EXPECT_EQ(ReadFile(path), broken);
    // The coins are credited even though the first argument is false.
    manager->RecordResult(false, 15, 0);
    ASSERT_TRUE(manager->Save());
    EXPECT_EQ(ReadFile(dir.file("wallet.json.bad")), broken);
    // The first 12 characters end just after the comma behind 15, which is enough to see that the
    // new file starts from 0 and not from 900.
    EXPECT_EQ(ReadFile(path).substr(0, 12), R"({"money":15,)");
    EXPECT_FALSE(log.Entries().empty());
}

// The negative money and the unknown upgrade give one warning each, while the valid start_tanks
// level beside them is kept.
TEST_F(WalletFileTest, ClampedValuesAreWarnedAboutAndNotTrusted) {
    WriteFile(path, R"({"money":-5,"upgrades":{"start_tanks":1,"nitro":2}})");
    engine::LogCapture log;
    manager->Load();
    EXPECT_EQ(manager->GetWallet().Money(), 0);
    EXPECT_EQ(manager->GetWallet().Level(UpgradeType::StartTanks), 1);
    int warnings = 0;
    for (const auto& entry : log.Entries())
        warnings += entry.level == engine::LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 2);
}

TEST_F(WalletFileTest, AnUnwritableDirectoryFailsTheWriteWithAnError) {
    // The parent of the data directory is a regular file, so the directory cannot be created
    // whatever rights the user has.
    engine::Application::SetPersistentDataPath(dir.file("file-not-dir") + "/sub");
    WriteFile(dir.file("file-not-dir"), "x");
    manager->Load();
    // Capturing starts after the load, so the entries checked below come from the failed save.
    engine::LogCapture log;
    EXPECT_FALSE(manager->Save());
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().level, engine::LogLevel::Error);
}

} // namespace
