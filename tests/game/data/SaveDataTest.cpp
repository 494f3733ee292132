/*
 * Exercises the progress record on its own, then the scene component that loads it from and writes
 * it to savedata.json. The fixture points the application's persistent path at a temporary
 * directory and the save path follows it, so a test steers the manager by placing, blocking or
 * removing files there. The working order is a fresh manager, a load, changes to the record, then
 * a save; a save with nothing loaded is refused. Results are checked through return values and
 * flags, through exact file contents and directory listings, and through the number and level of
 * log entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/data/SaveData.h"
#include "game/data/SaveDataManager.h"
#include "support/ReplacedFile.h"
#include "support/TestWorld.h"

using convoy::SaveData;
using convoy::SaveDataManager;
using engine::LogLevel;

namespace {

// Matches the level exactly, so a test can ask for one warning and no errors from the same
// capture.
int CountLevel(const engine::LogCapture& log, LogLevel level) {
    int count = 0;
    for (const auto& entry : log.Entries())
        count += entry.level == level ? 1 : 0;
    return count;
}

// Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an empty
// string, which then differs from the expected text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line loads it. An existing file is truncated first.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Directory iteration has no defined order, so the names are sorted to make whole-vector
// comparisons stable. Names come without their directory, and subdirectories are not entered.
std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Stage 2 gets its results before stage 1, which shows that entries are appended on a stage's
// first result and not sorted by id: three results and then one leave 2 with 3, 1 with 1, and a
// total of 4.
TEST(SaveDataTest, ResultsCountPerStageInOrderOfFirstResult) {
    SaveData save;
    for (int i = 0; i < 3; ++i)
        save.WriteStageClear(2, 5, 0);
    save.WriteStageClear(1, 5, 0);

    EXPECT_EQ(save.stage_clear_count, 4);
    ASSERT_EQ(save.stage_data.size(), 2u);
    EXPECT_EQ(save.stage_data[0].stageId, 2);
    EXPECT_EQ(save.stage_data[0].clear_count, 3);
    EXPECT_EQ(save.stage_data[1].stageId, 1);
    EXPECT_EQ(save.stage_data[1].clear_count, 1);
    EXPECT_EQ(save.GetClearCount(2), 3);
    // A stage with no result reads as 0 through the two number getters but as null through the
    // entry lookup, so a caller of the latter has to check it.
    EXPECT_EQ(save.GetClearCount(7), 0);
    EXPECT_EQ(save.GetHighScore(7), 0);
    EXPECT_EQ(save.GetStageDataFromStageId(7), nullptr);
    EXPECT_FALSE(save.isFirstClear);
    EXPECT_FALSE(save.once);

    // The score keeps the maximum while the count keeps growing: 0, 30, 10 leaves a high score of
    // 30 after three results.
    save.WriteStageClear(1, 5, 30);
    save.WriteStageClear(1, 5, 10);
    EXPECT_EQ(save.GetHighScore(1), 30);
    EXPECT_EQ(save.GetClearCount(1), 3);
}

// Both the total and the per-stage counter start at INT_MAX. A plain increment there would be
// signed overflow, so each must stay where it is.
TEST(SaveDataTest, CountsSaturate) {
    SaveData save;
    save.stage_clear_count = INT_MAX;
    save.stage_data.push_back({4, INT_MAX, 0});
    save.WriteStageClear(4, 9, 0);
    EXPECT_EQ(save.stage_clear_count, INT_MAX);
    EXPECT_EQ(save.GetClearCount(4), INT_MAX);
}

// The flag needs the stage id to equal the highest stage: 5 of 5 sets it, while 4 of 5 and 6 of 5
// do not.
TEST(SaveDataTest, FirstClearIsSetByAResultOnTheHighestStageOnly) {
    struct Case {
        int stageId;
        int stageMax;
        bool firstClear;
    };
    for (const Case c : {Case{5, 5, true}, Case{4, 5, false}, Case{6, 5, false}}) {
        SaveData save;
        save.WriteStageClear(c.stageId, c.stageMax, 0);
        EXPECT_EQ(save.isFirstClear, c.firstClear) << c.stageId << " of " << c.stageMax;
        // A later result on stage 1, below the maximum, must neither set the flag nor take it
        // back.
        save.WriteStageClear(1, c.stageMax, 0);
        EXPECT_EQ(save.isFirstClear, c.firstClear) << "never cleared again";
        EXPECT_FALSE(save.once);
    }
}

// The persistent path is state of the whole process, so the fixture stores the value it found and
// puts it back. The world and the directory are members, which gives each test new ones.
class SaveDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_PreviousPath = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir.str());
    }
    // TearDown runs before the fixture's members are destroyed, so the global path stops naming
    // the temporary directory while that object still exists.
    void TearDown() override { engine::Application::SetPersistentDataPath(m_PreviousPath); }

    // A manager as a freshly loaded scene has it; the one before it is gone.
    SaveDataManager& FreshManager() {
        // The first call has nothing to destroy. Later calls step the world between destroying the
        // old object and creating the next, so a reference returned earlier must not be used after
        // another call.
        if (m_Manager) {
            engine::Destroy(m_Manager->sceneObject());
            world.Step();
        }
        m_Manager = &engine::SceneObject::Create("save").AddComponent<SaveDataManager>();
        return *m_Manager;
    }

    testing_support::TestWorld world;
    testing_support::TempDir dir;

private:
    std::string m_PreviousPath;
    // The manager handed out last, null until the first FreshManager call. It is not deleted here
    // but destroyed through its scene object.
    SaveDataManager* m_Manager = nullptr;
};

// Tells apart a save that was read from a record started anew. An empty object is a valid save
// with default values, while an empty file is not; one member of the wrong type rejects the whole
// record instead of just that member.
TEST_F(SaveDataManagerTest, LoadReadsWhatItCanAndOtherwiseStartsFresh) {
    struct Case {
        const char* label;
        const char* content; // null: no file
        bool newData;
        // Expected stage_id after loading. The rejected contents that carry a readable 4 still
        // expect 0, so nothing is salvaged from a partly good file.
        int stageId;
    };
    // Valid JSON, but no save the game wrote: far too deep, or far too large to read.
    const std::string deep =
        R"({"stage_id":4,"x":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
    // The padding alone fills the size limit; the 21 characters before it and the 2 after it put
    // the file 23 bytes over.
    const std::string large =
        R"({"stage_id":4,"pad":")" + std::string(engine::File::PLAYER_FILE_MAX_BYTES, ' ') + "\"}";
    // The table stores bare pointers, so the two long strings above must outlive it. The full
    // record has to stay at index 3, because it is picked by that index after the loop.
    const Case cases[] = {
        {"no file", nullptr, true, 0},
        {"empty file", "", true, 0},
        {"empty object", "{}", false, 0},
        {"full record",
         R"({"stage_id":4,"stage_clear_count":6,"stage_data":[{"stageId":4,"clear_count":2}],"once":true,)"
         R"("isFirstClear":true,"extra":1})",
         false, 4},
        {"truncated", R"({"stage_id":4,"stage_cl)", true, 0},
        {"member of the wrong type", R"({"stage_id":"four"})", true, 0},
        {"not an object", "[4]", true, 0},
        {"nested fifty thousand deep", deep.c_str(), true, 0},
        {"larger than a player file", large.c_str(), true, 0},
    };
    const std::string path = SaveDataManager::GetSavePath();
    EXPECT_EQ(path, dir.file("savedata.json"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removing a file that does not exist is no error, so this also works on the first round
        // and after the case without a file.
        std::filesystem::remove(path);
        if (c.content) WriteFile(path, c.content);
        world.log().Clear();

        SaveDataManager& manager = FreshManager();
        // Until a load has run there is no record at all, not an empty one, so the getter gives
        // null.
        EXPECT_FALSE(manager.IsLoaded());
        EXPECT_EQ(manager.GetSaveData(), nullptr);
        manager.LoadSaveData();

        EXPECT_TRUE(manager.IsLoaded());
        // The load is complete when the call returns; no world step is needed in between.
        EXPECT_FALSE(manager.IsLoading());
        EXPECT_EQ(manager.IsNewData(), c.newData);
        ASSERT_NE(manager.GetSaveData(), nullptr);
        EXPECT_EQ(manager.GetSaveData()->stage_id, c.stageId);
        // Loading never speaks and never touches the file.
        EXPECT_TRUE(world.log().Entries().empty());
        if (c.content) {
            // Even a rejected file stays in place unchanged with no copy beside it. Moving it
            // aside is left to the first save.
            EXPECT_EQ(ReadFile(path), c.content);
            EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"savedata.json"});
        } else {
            EXPECT_TRUE(FileNames(dir.path()).empty());
        }
    }

    // The full record, field by field.
    WriteFile(path, cases[3].content);
    SaveDataManager& manager = FreshManager();
    manager.LoadSaveData();
    const SaveData& save = *manager.GetSaveData();
    EXPECT_EQ(save.stage_clear_count, 6);
    EXPECT_EQ(save.GetClearCount(4), 2);
    // The stored entry for stage 4 has no high_score member, so the score takes its default of 0.
    EXPECT_EQ(save.GetHighScore(4), 0);
    EXPECT_TRUE(save.once);
    EXPECT_TRUE(save.isFirstClear);
}

// Neither of the two directory levels exists, so the load finds no file and the first save has to
// create both.
TEST_F(SaveDataManagerTest, WritesTheRecordAtomicallyIntoACreatedDirectory) {
    const std::filesystem::path dataDir = dir.path() / "nested" / "data";
    engine::Application::SetPersistentDataPath(dataDir.string());
    const std::string path = SaveDataManager::GetSavePath();

    SaveDataManager& manager = FreshManager();
    manager.LoadSaveData();
    ASSERT_TRUE(manager.IsNewData());
    manager.GetSaveData()->stage_id = 3;
    manager.GetSaveData()->WriteStageClear(2, 3, 0);
    ASSERT_TRUE(manager.SaveCurrentProgress());

    // The record stops being new once it has been written successfully.
    EXPECT_FALSE(manager.IsNewData());
    // The text is compared exactly: fixed member order, no spaces, defaults written out too. Stage
    // 2 is below the maximum of 3, so isFirstClear is still false.
    EXPECT_EQ(ReadFile(path), R"({"stage_id":3,"stage_clear_count":1,)"
                              R"("stage_data":[{"stageId":2,"clear_count":1,"high_score":0}],)"
                              R"("once":false,"isFirstClear":false})");
    EXPECT_EQ(FileNames(dataDir), std::vector<std::string>{"savedata.json"});

    // Stage 3 is the highest, so this result sets isFirstClear, adds a second entry and raises the
    // total to 2. The reload below checks all three.
    manager.GetSaveData()->WriteStageClear(3, 3, 0);
    manager.GetSaveData()->once = true;
    // A crash halfway through leaves the old file whole: the new one is written aside and renamed.
    EXPECT_TRUE(
        testing_support::ReplacesWholeFile(path, [&] { ASSERT_TRUE(manager.SaveCurrentProgress()); }));
    EXPECT_EQ(FileNames(dataDir), std::vector<std::string>{"savedata.json"});
    EXPECT_TRUE(world.log().Entries().empty());

    // The next scene reads back exactly what was written.
    SaveDataManager& next = FreshManager();
    next.LoadSaveData();
    EXPECT_FALSE(next.IsNewData());
    const SaveData& save = *next.GetSaveData();
    EXPECT_EQ(save.stage_id, 3);
    EXPECT_EQ(save.stage_clear_count, 2);
    ASSERT_EQ(save.stage_data.size(), 2u);
    EXPECT_EQ(save.stage_data[1].stageId, 3);
    EXPECT_TRUE(save.once);
    EXPECT_TRUE(save.isFirstClear);
}

// A truncated record must not be lost when the player's new progress is saved over it. The order
// matters: the load leaves it alone, and the first save moves it to the .bad name before writing.
TEST_F(SaveDataManagerTest, UnreadableFileIsKeptBeforeTheFreshRecordReplacesIt) {
    const std::string path = SaveDataManager::GetSavePath();
    const std::string kept = path + ".bad";
    const std::string old = R"({"stage_id":7,"stage_clear_count":)";
    WriteFile(path, old);

    SaveDataManager& manager = FreshManager();
    manager.LoadSaveData();
    ASSERT_TRUE(manager.IsNewData());
    EXPECT_FALSE(std::filesystem::exists(kept));
    manager.GetSaveData()->stage_id = 1;

    ASSERT_TRUE(manager.SaveCurrentProgress());
    EXPECT_EQ(ReadFile(kept), old);
    EXPECT_EQ(ReadFile(path),
              R"({"stage_id":1,"stage_clear_count":0,"stage_data":[],"once":false,"isFirstClear":false})");
    // The save itself succeeded, so the loss of the old record is a warning and not an error.
    EXPECT_EQ(CountLevel(world.log(), LogLevel::Warning), 1);
    EXPECT_EQ(CountLevel(world.log(), LogLevel::Error), 0);
    // The closing quote matters: the save path is also the beginning of the kept path, and without
    // the quote a message naming just the .bad file would match.
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, path + "'"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, kept));

    // Only the first write after the failed load moves the file aside.
    manager.GetSaveData()->stage_id = 2;
    // By now the file on disk is the good one. Moving it aside again would push the broken
    // original out of the .bad name.
    ASSERT_TRUE(manager.SaveCurrentProgress());
    EXPECT_EQ(ReadFile(kept), old);
    EXPECT_EQ(CountLevel(world.log(), LogLevel::Warning), 1);
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"savedata.json", "savedata.json.bad"}));
}

TEST_F(SaveDataManagerTest, AFileThatCannotBeReadIsKeptLikeOneThatDoesNotParse) {
    // Root reads any file whatever its mode: a pipe and an oversized file fail the read itself.
    const std::string path = SaveDataManager::GetSavePath();
    for (const char* kind : {"pipe", "oversized"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove(path);
        // Clearing the copy from the round before makes sure that the one found below was made in
        // this round.
        std::filesystem::remove(path + ".bad");
        // Opening a pipe for reading normally waits for a writer, and there is none here, so this
        // case also shows that the load returns.
        if (std::string(kind) == "pipe")
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            WriteFile(path, R"({"stage_id":3,"pad":")" +
                                std::string(engine::File::PLAYER_FILE_MAX_BYTES, ' ') + "\"}");
        world.log().Clear();
        SaveDataManager& manager = FreshManager();
        manager.LoadSaveData();
        ASSERT_TRUE(manager.IsNewData());
        EXPECT_EQ(manager.GetSaveData()->stage_id, 0);
        EXPECT_TRUE(world.log().Entries().empty());
        manager.GetSaveData()->stage_id = 1;
        ASSERT_TRUE(manager.SaveCurrentProgress());
        // Looks at the directory entry itself without opening it or following a link, which suits
        // a kept pipe as well as a kept file.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".bad"))) << "kept aside";
        // The new record must be a regular file under the save name, not text sent into the old
        // pipe.
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
        EXPECT_EQ(CountLevel(world.log(), LogLevel::Warning), 1);
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "could not be read ("))
            << world.log().Entries()[0].message;
    }
}

// Runs two rounds more than the number of copies kept, so the oldest ones have to drop out. With a
// limit of 3, rounds 0 to 4 would leave 4 in .bad, 3 in .bad.1 and 2 in .bad.2.
TEST_F(SaveDataManagerTest, EachUnreadableFileIsKeptUntilAFewNewerOnesFollow) {
    const std::string path = SaveDataManager::GetSavePath();
    constexpr int kept = engine::File::KEPT_UNREADABLE_COPIES;
    // The closing brace is left out on purpose so the text does not parse, and the round number
    // inside tells which round a kept copy came from.
    const auto broken = [](int launch) { return "{\"stage_id\":" + std::to_string(launch); };
    for (int launch = 0; launch < kept + 2; ++launch) {
        SCOPED_TRACE(launch);
        WriteFile(path, broken(launch));
        world.log().Clear();
        SaveDataManager& manager = FreshManager();
        manager.LoadSaveData();
        ASSERT_TRUE(manager.IsNewData());
        ASSERT_TRUE(manager.SaveCurrentProgress());
        EXPECT_EQ(ReadFile(SaveDataManager::GetUnreadableSavePath()), broken(launch)) << "the newest is .bad";
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, SaveDataManager::GetUnreadableSavePath() + "'"));
    }
    // Newest first: .bad, .bad.1, ...; the two oldest are gone.
    const int last = kept + 1;
    // Built in the order in which FileNames sorts, so the numbered names must follow the plain
    // .bad name. Text order equals number order while the suffix has a single digit.
    std::vector<std::string> names{"savedata.json", "savedata.json.bad"};
    EXPECT_EQ(ReadFile(path + ".bad"), broken(last));
    for (int number = 1; number < kept; ++number) {
        EXPECT_EQ(ReadFile(path + ".bad." + std::to_string(number)), broken(last - number)) << number;
        names.push_back("savedata.json.bad." + std::to_string(number));
    }
    // Comparing the whole listing shows that no copy beyond the limit is left.
    EXPECT_EQ(FileNames(dir.path()), names);
}

TEST_F(SaveDataManagerTest, FailedWriteLogsOneErrorAndClaimsNothing) {
    struct Case {
        const char* label;
        // Decides whether the location is blocked before or after the load, and so whether the
        // manager holds a new record or one read from disk when the save fails.
        bool loadValidFirst;
        // Makes the save location unwritable (root-proof: the path itself is in the way).
        void (*block)(const testing_support::TempDir& dir);
    };
    const Case cases[] = {
        {"data directory under a regular file", false,
         [](const testing_support::TempDir& dir) {
             // A regular file stands where a parent directory is needed, so no directory can be
             // created below it.
             WriteFile(dir.file("blocker"), "x");
             engine::Application::SetPersistentDataPath(dir.file("blocker/data"));
         }},
        {"save path taken by a directory", false,
         [](const testing_support::TempDir& dir) {
             std::filesystem::create_directory(dir.file("savedata.json"));
         }},
        {"record loaded, then the directory goes", true,
         [](const testing_support::TempDir& dir) {
             WriteFile(dir.file("blocker"), "x");
             engine::Application::SetPersistentDataPath(dir.file("blocker/data"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own directory, since the blocking file or folder would get in the way
        // of the next one.
        testing_support::TempDir place;
        engine::Application::SetPersistentDataPath(place.str());
        if (c.loadValidFirst) WriteFile(place.file("savedata.json"), R"({"stage_id":2})");

        SaveDataManager& manager = FreshManager();
        // With the location blocked first, the load finds no usable save and starts a new record.
        // In the other case the valid file is read before the path is moved.
        if (!c.loadValidFirst) c.block(place);
        manager.LoadSaveData();
        if (c.loadValidFirst) c.block(place);
        const bool newData = manager.IsNewData();
        EXPECT_EQ(newData, !c.loadValidFirst);
        world.log().Clear();

        EXPECT_FALSE(manager.SaveCurrentProgress());
        // A failed save must leave the flag as it was, whichever value it had; otherwise the
        // record would pass for one that is on disk.
        EXPECT_EQ(manager.IsNewData(), newData);
        EXPECT_EQ(CountLevel(world.log(), LogLevel::Error), 1);
        // Together with the count above, this shows that no warning accompanies the error.
        EXPECT_EQ(world.log().Entries().size(), 1u);
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, SaveDataManager::GetSavePath()));
        EXPECT_FALSE(std::filesystem::exists(SaveDataManager::GetSavePath() + ".tmp"));
    }

    // Writing before anything was loaded would wipe the player's progress.
    engine::Application::SetPersistentDataPath(dir.str());
    world.log().Clear();
    SaveDataManager& unloaded = FreshManager();
    EXPECT_FALSE(unloaded.SaveCurrentProgress());
    EXPECT_EQ(CountLevel(world.log(), LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(SaveDataManager::GetSavePath()));
}

// The check answers whether the file can be held exclusively right now, so a missing file counts
// as locked too.
TEST_F(SaveDataManagerTest, LockReportsAnyFileThatCannotBeHeldExclusively) {
    const std::string path = SaveDataManager::GetSavePath();
    SaveDataManager& manager = FreshManager();
    EXPECT_TRUE(manager.IsSaveFileLocked()); // no file

    manager.LoadSaveData();
    ASSERT_TRUE(manager.SaveCurrentProgress());
    EXPECT_FALSE(manager.IsSaveFileLocked());
    EXPECT_FALSE(manager.IsSaveFileLocked()); // the probe released its own lock

    // A flock lock belongs to the open file description, so a second open in the same process
    // conflicts with the probe just as another process would.
    const int holder = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(manager.IsSaveFileLocked());
    ::close(holder);
    // Closing the only descriptor released the lock.
    EXPECT_FALSE(manager.IsSaveFileLocked());

    EXPECT_TRUE(SaveDataManager::DeleteSaveData());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(manager.IsSaveFileLocked());
    EXPECT_TRUE(SaveDataManager::DeleteSaveData()); // already gone
    // Probing, finding the file held and deleting it twice are all ordinary outcomes that log
    // nothing.
    EXPECT_TRUE(world.log().Entries().empty());
}

} // namespace
