/*
 * Checks how player settings survive on disk: what Load makes of files it refuses, and what Save
 * leaves of the text it finds. Each case writes raw text to a temporary directory, goes through
 * Load or Save, then compares the resulting file byte for byte and looks at the log. A refused
 * file stays in place on Load and is moved to a .bad name by the next Save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/ui/PlayerSettings.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "support/ReplacedFile.h"
#include "support/TestWorld.h"

using convoy::content::PlayerSettings;
using engine::LogLevel;

namespace {

// Binary mode keeps line endings untranslated, so the comparisons see the exact bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files a player never wrote: each is refused with a warning, read as the defaults and kept
// aside before the game writes its own.
TEST(PlayerSettingsTest, AFileThatCannotBeReadGivesDefaultsAndIsKeptAside) {
    struct Case {
        const char* label;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"nested fifty thousand deep",
         R"({"soundOn":false,"x":)" + std::string(50000, '[') + std::string(50000, ']') + "}",
         "nested deeper"},
        {"larger than a player file",
         R"({"soundOn":false,"pad":")" + std::string(engine::File::PLAYER_FILE_MAX_BYTES, ' ') + "\"}",
         "bytes"},
        {"not an object", "[false]", "expected an object"},
        {"broken", R"({"soundOn":fal)", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world and directory for each case let the log counts below start from nothing.
        testing_support::TestWorld world;
        testing_support::TempDir dir;
        const std::string path = dir.file("settings.json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens it.
        std::ofstream(path, std::ios::binary) << c.text;

        const PlayerSettings loaded = PlayerSettings::Load(path);
        // Two of the texts hold a readable soundOn of false before the part that gets them
        // refused; true here shows that no member of a refused file is used.
        EXPECT_TRUE(loaded.soundOn);
        EXPECT_FALSE(loaded.holdHintDone);
        ASSERT_EQ(world.log().Entries().size(), 1u);
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, path));
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, c.reason)) << world.log().Entries()[0].message;

        // The first write of the run (a cleared stage, the sound switch).
        world.log().Clear();
        PlayerSettings changed;
        changed.holdHintDone = true;
        ASSERT_TRUE(PlayerSettings::Save(path, changed));
        EXPECT_EQ(ReadFile(path + ".bad"), c.text);
        EXPECT_EQ(ReadFile(path), R"({"holdHintDone":true,"soundOn":true})");
        ASSERT_EQ(world.log().Entries().size(), 1u);
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, path + ".bad"));
        EXPECT_TRUE(PlayerSettings::Load(path).holdHintDone);
    }
}

TEST(PlayerSettingsTest, SavingKeepsTheMembersOfOtherPartsInTheirPlaces) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    const std::string path = dir.file("settings.json");
    std::ofstream(path, std::ios::binary)
        << R"({"window":{"w":540,"h":960},"soundOn":true,"haptics":[1,[2]]})";
    PlayerSettings settings;
    settings.soundOn = false;
    // The ASSERT inside the lambda leaves only the lambda, so the checks below still run after a
    // failed save.
    EXPECT_TRUE(
        testing_support::ReplacesWholeFile(path, [&] { ASSERT_TRUE(PlayerSettings::Save(path, settings)); }));
    // soundOn changes where it stood, between window and haptics, while holdHintDone was not in
    // the file and is added at the end.
    EXPECT_EQ(ReadFile(path),
              R"({"window":{"w":540,"h":960},"soundOn":false,"haptics":[1,[2]],"holdHintDone":false})");
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    EXPECT_TRUE(world.log().Entries().empty());
}

} // namespace
