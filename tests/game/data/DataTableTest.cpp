/*
 * Drives the three data tables, for characters, stages and level-end sections, through real loads
 * and checks what they answer afterwards. Each test except the one for the built-in data writes
 * its JSON, if any, under a temporary resource root, adds the table component to a new scene
 * object, steps the test world until the load finishes or is known to have failed, and then
 * examines lookups and log entries. Files must be written before the world is stepped, since
 * loading happens during the frames. The log belongs to the test world and is shared by all tables
 * in a test, so exact error counts cover every table loaded there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/DataTableImport.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/StageDataTable.h"
#include "support/TestWorld.h"

using convoy::CharacterDataTable;
using convoy::DataTableImport;
using convoy::LevelEndSequenceDataTable;
using convoy::StageDataTable;
using engine::Color;
using engine::LogLevel;

namespace {

// Tallies by level alone, whatever the text, so a test can demand an exact number of errors and
// notice a repeated or unexpected one that a text search would miss.
int CountLevel(const engine::LogCapture& log, LogLevel level) {
    int count = 0;
    for (const auto& entry : log.Entries())
        count += entry.level == level ? 1 : 0;
    return count;
}

// Gives each test its own world and directory, and points the resource root, which is reached
// through static calls and so outlives the test, at that directory for the test's duration.
class DataTableTest : public ::testing::Test {
protected:
    // The old root has to be read before it is replaced, otherwise TearDown would have nothing to
    // go back to. The directory member is already constructed when this runs, so its path is
    // available.
    void SetUp() override {
        m_PreviousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(dir.str());
    }
    // Runs before the fixture's members are destroyed, so the root stops pointing at the temporary
    // directory before that object goes. It also undoes a root that a test body set for itself.
    void TearDown() override { engine::Resources::SetRoot(m_PreviousRoot); }

    // The name is the bare table name; the folder and extension added here must match the resource
    // name "DataTable/<name>" that the tables ask for. Error messages are expected to contain this
    // same path.
    std::string TablePath(const std::string& name) const { return dir.file("DataTable/" + name + ".json"); }

    // Replaces any earlier table of that name. The stream is a temporary, closed at the end of its
    // statement, so the text is on disk before the method returns and a following step can read
    // it. Binary mode keeps line ends as written.
    void WriteTable(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(dir.path() / "DataTable");
        std::ofstream(TablePath(name), std::ios::binary) << json;
    }

    // Only creates the component and steps no frame, which leaves tests free to count frames, to
    // start several tables together, or to wait for a load that must fail.
    template <class T> T& MakeTable() { return engine::SceneObject::Create("table").AddComponent<T>(); }

    // For tables that are expected to load. The check inside is non-fatal, because a fatal gtest
    // assertion cannot be used in a function that returns a value; after a failed load the caller
    // still receives the table and goes on.
    template <class T> T& LoadTable() {
        T& table = MakeTable<T>();
        EXPECT_TRUE(world.StepUntil([&] { return table.IsLoadComplete(); }, 10));
        return table;
    }

    testing_support::TestWorld world;
    testing_support::TempDir dir;

private:
    // Root found on entry, put back by TearDown.
    std::string m_PreviousRoot;
};

// The rows of stages 1, 2 and 3 are deliberately interleaved and out of time order, so grouping by
// stage and keeping file order can be told apart from sorting.
TEST_F(DataTableTest, StageRowsComeBackInFileOrderInOneReusedList) {
    WriteTable("StageDataTable", R"({"Elements": [
        {"StageId": 2, "ObjectType": 1, "Timing": 0},
        {"StageId": 1, "ObjectType": 3, "Timing": 5, "PosX": 0.25, "Value1": 0.5, "Value2": 1, "Value3": 10,
         "Value4": 7, "Value5": 8},
        {"StageId": 2, "ObjectType": 6, "Timing": 1},
        {"StageId": 1, "ObjectType": 2, "Timing": 2},
        {"StageId": 3, "ObjectType": 7, "Timing": 4, "Comment": "members the row lacks are ignored"},
        {"StageId": 1, "ObjectType": 7, "Timing": 9}
    ]})");

    // Created without LoadTable because the frame on which the load completes is itself under
    // test: not after one step, but after two.
    StageDataTable& table = MakeTable<StageDataTable>();
    // The request is answered on the frame after it was made.
    world.Step();
    EXPECT_FALSE(table.IsLoadComplete());
    world.Step();
    ASSERT_TRUE(table.IsLoadComplete());
    // The range comes from the smallest and largest StageId among the rows, here 2, 1, 2, 1, 3, 1,
    // not from the first and last row.
    EXPECT_EQ(table.MinStageId(), 1);
    EXPECT_EQ(table.MaxStageId(), 3);

    const std::vector<StageDataTable::Data>* first = nullptr;
    ASSERT_TRUE(table.TryGetDataListFromStageId(1, first));
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ((*first)[0].Timing, 5.0f); // file order, not sorted by Timing
    EXPECT_EQ((*first)[1].Timing, 2.0f);
    EXPECT_EQ((*first)[2].Timing, 9.0f);
    EXPECT_EQ((*first)[0].ObjectType, 3);
    EXPECT_EQ((*first)[0].PosX, 0.25f);
    EXPECT_EQ((*first)[0].Value3, 10.0f);
    EXPECT_EQ((*first)[0].Value4, 7.0f);
    EXPECT_EQ((*first)[0].Value5, 8.0f);
    // This row leaves out Value4 and Value5, so they must read as zero and not carry over the 7
    // and 8 of the row before it.
    EXPECT_EQ((*first)[1].Value4, 0.0f);
    EXPECT_EQ((*first)[1].Value5, 0.0f);

    const std::vector<StageDataTable::Data>* second = nullptr;
    ASSERT_TRUE(table.TryGetDataListFromStageId(2, second));
    // Both lookups hand out the same vector, so the second one refills what the first pointer
    // sees: it held three rows for stage 1 and now holds two for stage 2. A caller that needs one
    // stage's rows after asking for another must copy them.
    EXPECT_EQ(second, first);
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[0].ObjectType, 1);
    EXPECT_EQ((*first)[1].ObjectType, 6);

    // Ids 0 and 4 lie just outside the loaded range 1 to 3. The pointer starts out non-null so
    // that the null check proves a failed lookup clears it.
    for (int outside : {0, 4, INT_MIN}) {
        const std::vector<StageDataTable::Data>* rows = first;
        EXPECT_FALSE(table.TryGetDataListFromStageId(outside, rows)) << outside;
        EXPECT_EQ(rows, nullptr) << outside;
    }
}

TEST_F(DataTableTest, ColourCodesBecomeColoursOrTransparentBlack) {
    struct Case {
        const char* code;
        Color want;
    };
    // Six digits give full alpha, and eight carry alpha last: 80 is 128 in decimal, hence 128 /
    // 255. A digit beyond F or a missing # yields transparent black.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}}, {"#00FF0080", {0, 1, 0, 128 / 255.0f}},
        {"", {0, 0, 0, 0}},        {"#GG0000", {0, 0, 0, 0}},
        {"FF0000", {0, 0, 0, 0}},
    };
    // A colour written into the JSON never survives the load.
    const std::string given = R"("BaseColor": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 0.5})";
    // Both documents are built from the same cases in one loop, so the two tables are held to the
    // same colour rules. Case i becomes CharacterType i + 1 in one and StageId 10 - i in the
    // other.
    std::string characters = R"({"Elements": [)";
    std::string sections = R"({"Elements": [)";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Comma before every element but the first, since JSON allows no trailing one.
        const std::string sep = i ? "," : "";
        const std::string code = std::string(R"("BaseColorCode": ")") + cases[i].code + "\"";
        characters +=
            sep + R"({"CharacterType": )" + std::to_string(i + 1) + ", " + code + ", " + given + "}";
        // Ids descend from 10, so the smallest StageId stands in the last row and a minimum taken
        // from the first row would be caught.
        sections += sep + R"({"StageId": )" + std::to_string(10 - i) + ", " + code + ", " + given + "}";
    }
    WriteTable("CharacterDataTable", characters + "]}");
    WriteTable("LevelEndSequenceDataTable", sections + "]}");

    CharacterDataTable& characterTable = LoadTable<CharacterDataTable>();
    LevelEndSequenceDataTable& levelEndTable = LoadTable<LevelEndSequenceDataTable>();
    // With five cases the ids run 10, 9, 8, 7, 6, and 10 - 5 + 1 gives the smallest, 6.
    EXPECT_EQ(levelEndTable.MinStageId(), 10 - static_cast<int>(std::size(cases)) + 1);
    EXPECT_EQ(levelEndTable.MaxStageId(), 10);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const CharacterDataTable::Data* character = nullptr;
        ASSERT_TRUE(characterTable.TryGetDataListFromStageId(static_cast<int>(i) + 1, character));
        EXPECT_TRUE(character->BaseColor.Exact(cases[i].want)) << "character, code '" << cases[i].code << "'";

        const std::vector<LevelEndSequenceDataTable::Data>* rows = nullptr;
        ASSERT_TRUE(levelEndTable.TryGetDataListFromStageId(10 - static_cast<int>(i), rows));
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_TRUE(rows->front().BaseColor.Exact(cases[i].want))
            << "level end, code '" << cases[i].code << "'";
    }
    // A code that cannot be parsed is not reported as an error; transparent black is the only sign
    // of it.
    EXPECT_EQ(CountLevel(world.log(), LogLevel::Error), 0);
}

TEST_F(DataTableTest, CharacterLookupIsByKindAndTakesTheFirstRow) {
    WriteTable("CharacterDataTable", R"({"Elements": [
        {"CharacterType": 2, "BulletAttackPower": 3, "MinFireRate": 0.1, "MaxFireRate": 0.5,
         "MinFireDistance": 20, "MaxFireDistance": 60},
        {"CharacterType": 1, "BulletAttackPower": 1},
        {"CharacterType": 2, "BulletAttackPower": 9}
    ]})");
    CharacterDataTable& table = LoadTable<CharacterDataTable>();

    const CharacterDataTable::Data* data = nullptr;
    // Despite the method's name, the key here is CharacterType and the result is a single row.
    // Type 2 occurs twice, with attack powers 3 and 9, and the earlier row wins.
    ASSERT_TRUE(table.TryGetDataListFromStageId(2, data));
    EXPECT_EQ(data->BulletAttackPower, 3);
    EXPECT_EQ(data->MinFireRate, 0.1f);
    EXPECT_EQ(data->MaxFireRate, 0.5f);
    EXPECT_EQ(data->MinFireDistance, 20.0f);
    EXPECT_EQ(data->MaxFireDistance, 60.0f);

    // The pointer still holds the row found above, so this shows that a miss resets it to null.
    EXPECT_FALSE(table.TryGetDataListFromStageId(5, data));
    EXPECT_EQ(data, nullptr);
}

// A table without rows is a successful load, not a failure, so IsLoadComplete turns true and
// callers must be ready for lookups that find nothing.
TEST_F(DataTableTest, EmptyTablesLoadButAnswerNothing) {
    WriteTable("CharacterDataTable", R"({"Elements": []})");
    WriteTable("StageDataTable", R"({"Elements": []})");
    WriteTable("LevelEndSequenceDataTable", R"({})"); // no Elements member at all
    CharacterDataTable& characters = LoadTable<CharacterDataTable>();
    StageDataTable& stages = LoadTable<StageDataTable>();
    LevelEndSequenceDataTable& sections = LoadTable<LevelEndSequenceDataTable>();

    // With no rows the range is inverted, minimum above maximum, so a loop from MinStageId to
    // MaxStageId runs zero times.
    EXPECT_EQ(stages.MinStageId(), INT_MAX);
    EXPECT_EQ(stages.MaxStageId(), INT_MIN);
    EXPECT_EQ(sections.MinStageId(), INT_MAX);
    EXPECT_EQ(sections.MaxStageId(), INT_MIN);

    const CharacterDataTable::Data* character = nullptr;
    const std::vector<StageDataTable::Data>* stageRows = nullptr;
    const std::vector<LevelEndSequenceDataTable::Data>* sectionRows = nullptr;
    // INT_MAX is included because it equals the MinStageId of an empty table and must still not
    // count as a stage that exists.
    for (int id : {0, 1, INT_MAX}) {
        EXPECT_FALSE(characters.TryGetDataListFromStageId(id, character));
        EXPECT_FALSE(stages.TryGetDataListFromStageId(id, stageRows));
        EXPECT_FALSE(sections.TryGetDataListFromStageId(id, sectionRows));
    }
}

// A failed load shows itself only through the log and through IsLoadComplete staying false, so
// anything waiting for completion needs a limit of its own.
TEST_F(DataTableTest, LoadFailureLogsOneErrorAndNeverCompletes) {
    struct Case {
        const char* label;
        const char* json; // null: no resource at all
        const char* reasonPart;
    };
    // Where a single row or member is at fault, the message has to locate it by zero-based index:
    // the bad Timing is in the second row, hence Elements[1].Timing.
    const Case cases[] = {
        {"missing resource", nullptr, "not found"},
        {"broken JSON", R"({"Elements": [ {"StageId": 1,)", ""},
        {"empty text", "", ""},
        {"member of the wrong type", R"({"Elements": [{"StageId": 1}, {"StageId": 1, "Timing": "soon"}]})",
         "Elements[1].Timing"},
        {"rows that are not objects", R"({"Elements": [1, 2]})", "Elements[0]"},
        {"document that is not an object", "[1, 2]", ""},
    };
    const std::string resource = "DataTable/StageDataTable";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the file left by the previous case. When there is none, remove just returns
        // false, so the first case passes through unharmed.
        std::filesystem::remove(TablePath("StageDataTable"));
        if (c.json) WriteTable("StageDataTable", c.json);
        // Errors of earlier cases would otherwise be added to this case's count of exactly one.
        world.log().Clear();

        StageDataTable& table = MakeTable<StageDataTable>();
        // Well beyond the two frames a good load takes, so a late completion or an error repeated
        // each frame would show up.
        world.Step(10);
        EXPECT_FALSE(table.IsLoadComplete());
        ASSERT_EQ(CountLevel(world.log(), LogLevel::Error), 1);
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, resource));
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, c.reasonPart));
        // The file's path can only be expected in the message when a file was there to be read.
        if (c.json) {
            EXPECT_TRUE(world.log().Contains(LogLevel::Error, TablePath("StageDataTable")));
        }

        // The table is destroyed and a frame stepped before the next case creates its own, so the
        // cases do not overlap.
        engine::Destroy(table.sceneObject());
        world.Step();
    }
}

// Three errors in total, with each resource name counted once, means one error per table and none
// that blames another table's resource.
TEST_F(DataTableTest, EachMissingTableNamesItsOwnResource) {
    CharacterDataTable& characters = MakeTable<CharacterDataTable>();
    StageDataTable& stages = MakeTable<StageDataTable>();
    LevelEndSequenceDataTable& sections = MakeTable<LevelEndSequenceDataTable>();
    world.Step(10);

    EXPECT_FALSE(characters.IsLoadComplete());
    EXPECT_FALSE(stages.IsLoadComplete());
    EXPECT_FALSE(sections.IsLoadComplete());
    EXPECT_EQ(CountLevel(world.log(), LogLevel::Error), 3);
    EXPECT_EQ(world.log().Count("DataTable/CharacterDataTable"), 1);
    EXPECT_EQ(world.log().Count("DataTable/StageDataTable"), 1);
    EXPECT_EQ(world.log().Count("DataTable/LevelEndSequenceDataTable"), 1);
}

// The imported text is fetched through a static call by table kind, not from the component, so it
// can outlive the table that loaded it. A later failed load must leave it empty.
TEST_F(DataTableTest, FailedReloadDoesNotReuseTheEarlierText) {
    WriteTable("StageDataTable", R"({"Elements": [{"StageId": 1, "ObjectType": 2, "Timing": 20}]})");
    StageDataTable& first = LoadTable<StageDataTable>();
    // Establishes that there is earlier text to be reused; without this the final check could pass
    // for the wrong reason.
    EXPECT_FALSE(DataTableImport::GetTableData(DataTableImport::Table::Stage).empty());
    engine::Destroy(first.sceneObject());
    world.Step();

    // The next scene's table finds its resource gone.
    std::filesystem::remove(TablePath("StageDataTable"));
    StageDataTable& second = MakeTable<StageDataTable>();
    world.Step(10);
    EXPECT_FALSE(second.IsLoadComplete());
    EXPECT_TRUE(DataTableImport::GetTableData(DataTableImport::Table::Stage).empty());
}

// Out-of-range values do not fail the load: each is replaced by the nearest limit and reported.
// Every table has a sane first row to show that valid values pass unchanged.
TEST_F(DataTableTest, ValuesBeyondSaneRangesAreClampedWithAnErrorNamingTableRowAndField) {
    WriteTable("CharacterDataTable", R"({"Elements": [
        {"CharacterType": 1, "BulletAttackPower": 1, "MinFireRate": 0.2, "MaxFireRate": 0.5,
         "MinFireDistance": 15, "MaxFireDistance": 30},
        {"CharacterType": 2, "BulletAttackPower": -4, "MinFireRate": 1e-30, "MaxFireRate": 1e30,
         "MinFireDistance": -1, "MaxFireDistance": 3e38}
    ]})");
    WriteTable("StageDataTable", R"({"Elements": [
        {"StageId": 1, "ObjectType": 1, "Timing": 0, "PosX": 0.5},
        {"StageId": 1, "ObjectType": 3, "Timing": -5, "PosX": 7, "Value1": 1e9, "Value2": 1, "Value3": -1e20},
        {"StageId": 1, "ObjectType": 6, "Timing": 1e30, "PosX": 0.5, "Value1": 5, "Value2": 1e12}
    ]})");
    WriteTable("LevelEndSequenceDataTable", R"({"Elements": [
        {"StageId": 1, "Timing": 1.5, "Value": 10},
        {"StageId": 1, "Timing": 1e30, "Value": -3},
        {"StageId": 1, "Timing": 2, "Value": 2147483647}
    ]})");
    CharacterDataTable& characters = LoadTable<CharacterDataTable>();
    StageDataTable& stages = LoadTable<StageDataTable>();
    LevelEndSequenceDataTable& sections = LoadTable<LevelEndSequenceDataTable>();

    // Elements() gives all rows in file order, so an index here is the same as the one in the
    // error text.
    const auto& tank = characters.Elements();
    EXPECT_EQ(tank[0].MinFireRate, 0.2f) << "sane rows are untouched";
    EXPECT_EQ(tank[1].BulletAttackPower, 0);
    // The lower limit of MinFireRate is 0.01, while MaxFireRate may go down to 0, as the error
    // texts below show.
    EXPECT_EQ(tank[1].MinFireRate, 0.01f);
    EXPECT_EQ(tank[1].MaxFireRate, 60.0f);
    EXPECT_EQ(tank[1].MinFireDistance, 0.0f);
    EXPECT_EQ(tank[1].MaxFireDistance, 1000.0f);
    const auto& row = stages.Elements();
    EXPECT_EQ(row[0].Timing, 0.0f);
    EXPECT_EQ(row[1].Timing, 0.0f);
    EXPECT_EQ(row[1].PosX, 1.0f);
    // Limits for Value1 depend on the row's ObjectType: a type 3 row is held to 0 to 1, so 1e9
    // becomes 1, while the type 6 row below keeps its 5.
    EXPECT_EQ(row[1].Value1, 1.0f) << "a panel spans the road at most";
    EXPECT_EQ(row[1].Value2, 1.0f);
    EXPECT_EQ(row[1].Value3, -1e6f);
    EXPECT_EQ(row[2].Timing, 3600.0f);
    EXPECT_EQ(row[2].Value1, 5.0f);
    EXPECT_EQ(row[2].Value2, 1e6f);
    const auto& section = sections.Elements();
    EXPECT_EQ(section[1].Timing, 3600.0f);
    EXPECT_EQ(section[1].Value, 0);
    EXPECT_EQ(section[2].Value, 1000000);

    // Each message starts with the resource name and the file it was read from, so the three
    // prefixes also prove that an error is attributed to the right table.
    const std::string character =
        "'DataTable/CharacterDataTable' (" + TablePath("CharacterDataTable") + "): ";
    const std::string stage = "'DataTable/StageDataTable' (" + TablePath("StageDataTable") + "): ";
    const std::string levelEnd =
        "'DataTable/LevelEndSequenceDataTable' (" + TablePath("LevelEndSequenceDataTable") + "): ";
    // The texts are matched literally, number format included: integer fields print in full, as
    // 1000000, and float fields in short form, as 1e+06. Changing limits, wording or formatting
    // means changing these lines.
    const std::string errors[] = {
        character + "Elements[1].BulletAttackPower -4 is outside 0 to 1000000; 0 is used",
        character + "Elements[1].MinFireRate 1e-30 is outside 0.01 to 60; 0.01 is used",
        character + "Elements[1].MaxFireRate 1e+30 is outside 0 to 60; 60 is used",
        character + "Elements[1].MinFireDistance -1 is outside 0 to 1000; 0 is used",
        character + "Elements[1].MaxFireDistance 3e+38 is outside 0 to 1000; 1000 is used",
        stage + "Elements[1].Timing -5 is outside 0 to 3600; 0 is used",
        stage + "Elements[1].PosX 7 is outside 0 to 1; 1 is used",
        stage + "Elements[1].Value1 1e+09 is outside 0 to 1; 1 is used",
        stage + "Elements[1].Value3 -1e+20 is outside -1e+06 to 1e+06; -1e+06 is used",
        stage + "Elements[2].Timing 1e+30 is outside 0 to 3600; 3600 is used",
        stage + "Elements[2].Value2 1e+12 is outside -1e+06 to 1e+06; 1e+06 is used",
        levelEnd + "Elements[1].Timing 1e+30 is outside 0 to 3600; 3600 is used",
        levelEnd + "Elements[1].Value -3 is outside 0 to 1000000; 0 is used",
        levelEnd + "Elements[2].Value 2147483647 is outside 0 to 1000000; 1000000 is used",
    };
    for (const std::string& error : errors)
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, error)) << error;
    // Counts entries of every level, so together with the loop above it rules out extra messages,
    // such as one for a value that was in range.
    EXPECT_EQ(world.log().Entries().size(), std::size(errors));
}

// Checks the shipped JSON itself, so editing those assets can break this test without any code
// change. The root set here replaces the temporary one from SetUp.
TEST_F(DataTableTest, BuiltInTablesLoadAndDescribePlayableStages) {
    engine::Resources::SetRoot(std::string(CONVOY_SOURCE_DIR) + "/assets/Resources");
    CharacterDataTable& characters = MakeTable<CharacterDataTable>();
    StageDataTable& stages = MakeTable<StageDataTable>();
    LevelEndSequenceDataTable& sections = MakeTable<LevelEndSequenceDataTable>();
    ASSERT_TRUE(world.StepUntil(
        [&] { return characters.IsLoadComplete() && stages.IsLoadComplete() && sections.IsLoadComplete(); },
        10));
    // Since clamping logs an error, an empty log also shows that no shipped value was out of
    // range.
    EXPECT_TRUE(world.log().Entries().empty());

    // Each tank kind outclasses the one before it.
    const CharacterDataTable::Data* previous = nullptr;
    // Collects the code strings; the size of 5 checked after the loop means no two tank kinds
    // share one.
    std::set<std::string> colourCodes;
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE("tank kind " + std::to_string(kind));
        const CharacterDataTable::Data* row = nullptr;
        ASSERT_TRUE(characters.TryGetDataListFromStageId(kind, row));
        EXPECT_EQ(row->BaseColor.a, 1.0f);
        colourCodes.insert(row->BaseColorCode);
        EXPECT_GT(row->BulletAttackPower, 0);
        EXPECT_LT(row->MinFireRate, row->MaxFireRate);
        EXPECT_LT(row->MinFireDistance, row->MaxFireDistance);
        // Comparisons are strict, so equal neighbours fail too. Attack power and both distances
        // must rise with the kind, while both fire rate values must fall. Kind 1 has no
        // predecessor and is skipped.
        if (previous) {
            EXPECT_GT(row->BulletAttackPower, previous->BulletAttackPower);
            EXPECT_LT(row->MinFireRate, previous->MinFireRate);
            EXPECT_LT(row->MaxFireRate, previous->MaxFireRate);
            EXPECT_GT(row->MinFireDistance, previous->MinFireDistance);
            EXPECT_GT(row->MaxFireDistance, previous->MaxFireDistance);
        }
        // Keeping this pointer across the next lookup relies on each kind having its own row;
        // unlike the stage lists, the result is not overwritten.
        previous = row;
    }
    EXPECT_EQ(colourCodes.size(), 5u);

    EXPECT_EQ(stages.MinStageId(), 1);
    EXPECT_GE(stages.MaxStageId(), 3);
    std::set<int> allKindsSoFar;
    // Every id between the two ends must have rows, so a gap in the stage numbering fails here.
    for (int stageId = stages.MinStageId(); stageId <= stages.MaxStageId(); ++stageId) {
        SCOPED_TRACE("stage " + std::to_string(stageId));
        const std::vector<StageDataTable::Data>* rows = nullptr;
        ASSERT_TRUE(stages.TryGetDataListFromStageId(stageId, rows));

        std::set<int> kinds;
        // Stays negative when no row of type 2 exists, so the check after the loop catches both a
        // missing goal and one at time 0.
        float goalTiming = -1.0f;
        float lastTiming = 0.0f;
        for (const StageDataTable::Data& row : *rows) {
            kinds.insert(row.ObjectType);
            lastTiming = std::max(lastTiming, row.Timing);
            if (row.ObjectType == 2) goalTiming = row.Timing;
            EXPECT_GE(row.PosX, 0.0f);
            EXPECT_LE(row.PosX, 1.0f);
            // A panel at or behind the start line can never be taken.
            if (row.ObjectType == 3 || row.ObjectType == 4 || row.ObjectType == 5 || row.ObjectType == 8) {
                EXPECT_GT(row.Timing, 0.0f);
            }
            // Riders carry two values with limits of their own: Value1 from 1 to 6 and Value2
            // above zero.
            if (row.ObjectType == 6) {
                EXPECT_GE(row.Value1, 1.0f);
                EXPECT_LE(row.Value1, 6.0f);
                EXPECT_GT(row.Value2, 0.0f);
            }
        }
        ASSERT_GT(goalTiming, 0.0f) << "no goal row";
        // The latest time includes the goal's own, so equality means nothing comes after it; a row
        // at exactly the goal's time is still allowed.
        EXPECT_EQ(goalTiming, lastTiming) << "objects stand beyond the goal";
        // The first stages teach one thing at a time: riders that change the tank kind from
        // stage 3, the triple gate from stage 5, every kind of row by stage 10. (A tank gate may
        // come first of all: with two tanks a beginner's first touch of a drum is not the end.)
        if (stageId < 3) {
            for (const StageDataTable::Data& row : *rows) {
                if (row.ObjectType == 6) {
                    EXPECT_EQ(row.Value1, 1.0f) << "a rider that changes the kind";
                }
            }
        }
        if (stageId < 5) {
            EXPECT_EQ(kinds.count(5), 0u) << "a triple gate";
        }
        // Gathers kinds over stages 1 to 10 for the check after the loop; a kind that first
        // appears in stage 11 does not count.
        if (stageId <= 10) allKindsSoFar.insert(kinds.begin(), kinds.end());

        const std::vector<LevelEndSequenceDataTable::Data>* sectionRows = nullptr;
        ASSERT_TRUE(sections.TryGetDataListFromStageId(stageId, sectionRows));
        ASSERT_GE(sectionRows->size(), 2u);
        for (std::size_t i = 0; i < sectionRows->size(); ++i) {
            const LevelEndSequenceDataTable::Data& section = (*sectionRows)[i];
            EXPECT_EQ(section.BaseColor.a, 1.0f);
            // The first section has nothing before it to compare with; from the second on, Timing
            // and Value must both rise strictly.
            if (i == 0) continue;
            EXPECT_GT(section.Timing, (*sectionRows)[i - 1].Timing);
            EXPECT_GT(section.Value, (*sectionRows)[i - 1].Value);
        }
    }
    // Set equality works both ways: it fails when one of the eight kinds has not appeared by stage
    // 10 and also when an ObjectType outside 1 to 8 turns up in those stages.
    EXPECT_EQ(allKindsSoFar, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "by the end of stage 10";
}

} // namespace
