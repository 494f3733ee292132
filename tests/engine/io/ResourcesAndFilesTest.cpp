/*
 * Exercises loading text resources by name and writing files so that they are replaced as a whole.
 * Both tests work on real files in a temporary directory. Resource requests finish only when the
 * test world is stepped, while the File calls give their result on return.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "support/ReplacedFile.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

TEST(ResourcesTest, AsyncLoadCompletesOnALaterFrameAndStaysInsideTheRoot) {
    TestWorld world;
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "DataTable");
    std::ofstream(dir.path() / "DataTable" / "Table.json") << "{\"Elements\":[]}";
    std::ofstream(dir.path() / "secret.json") << "outside";
    // The root is the inner directory, so secret.json lies one level above it and "../secret"
    // names a file that really exists.
    Resources::SetRoot((dir.path() / "DataTable").string());

    auto request = Resources::LoadAsync("Table");
    EXPECT_FALSE(request->isDone());
    world.Step();
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->found());
    EXPECT_EQ(request->text(), "{\"Elements\":[]}");

    // A refused or missing name still completes after a step, with found() false and an error
    // text, so callers waiting on isDone() don't hang.
    for (const char* bad : {"../secret", "/etc/passwd", "", "Missing"}) {
        auto r = Resources::LoadAsync(bad);
        world.Step();
        ASSERT_TRUE(r->isDone()) << bad;
        EXPECT_FALSE(r->found()) << bad;
        EXPECT_FALSE(r->error().empty()) << bad;
    }
}

TEST(FileTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("save.json");
    // Longer than the text that replaces it, so a leftover tail would show in the read below.
    ASSERT_TRUE(File::WriteAllTextAtomic(path, "first version, rather long"));
    EXPECT_TRUE(testing_support::ReplacesWholeFile(
        path, [&] { ASSERT_TRUE(File::WriteAllTextAtomic(path, "second")); }));
    std::string text;
    ASSERT_TRUE(File::ReadAllText(path, text));
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    std::string error;
    EXPECT_FALSE(File::WriteAllTextAtomic(dir.file("no/such/dir/save.json"), "x", &error));
    EXPECT_NE(error.find("no/such/dir"), std::string::npos) << error;
    EXPECT_FALSE(File::ReadAllText(dir.file("missing"), text, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

} // namespace
