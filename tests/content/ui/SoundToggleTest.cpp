/*
 * Checks that the sound switch, the mixer's mute and the settings file agree, whichever of them
 * changes first. Taps go through the real title screen, mutes are set straight on the mixer, and
 * launches run the startup code against a file written beforehand. The mixer and the world outlive
 * a single test, so the fixture resets them, and each test has its own data directory. A step must
 * follow a direct change to the mixer before the switch shows and stores it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/ui/Screens.h"
#include "content/ui/SoundToggle.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestKit.h"
#include "game/analytics/Startup.h"
#include "support/TestWorld.h"

using convoy::content::BuildScreens;
using convoy::content::Screens;
using convoy::content::SoundToggle;
using engine::AudioMixer;

namespace {

// Corners 0 and 2 are diagonal, so their midpoint is the centre: (100, 200) and (140, 260) give
// (120, 230). The canvases are updated first so that the corners reflect the current layout.
engine::Vector2 ScreenCentre(const engine::Component& widget) {
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = engine::RectTransform::Of(widget.sceneObject()).GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// An unreadable file is recorded as a failure without stopping the caller, which still gets a
// value back.
engine::JsonValue ReadSettings(const std::string& path) {
    std::string text;
    EXPECT_TRUE(engine::File::ReadAllText(path, text)) << path;
    return engine::JsonValue::parse(text, nullptr, false);
}

// A missing child counts as not shown. Only the child's own active flag is read, not those of its
// parents.
bool WavesShown(const SoundToggle& toggle) {
    const engine::Transform* waves = toggle.transform().Find("Waves");
    return waves && waves->sceneObject().activeSelf();
}
bool CrossShown(const SoundToggle& toggle) {
    const engine::Transform* cross = toggle.transform().Find("Cross");
    return cross && cross->sceneObject().activeSelf();
}

// The title in a data directory of its own; the mixer is process-wide, so each test leaves it
// as it found it.
class SoundToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioMixer::Get().Reset();
        engine::Application::SetPersistentDataPath(dir.str());
    }
    // Runs while the members below still exist, so the scene is cleared before its directory and
    // test world go away.
    void TearDown() override {
        engine::World::Get().Reset();
        AudioMixer::Get().Reset();
    }

    Screens ShowTitle() {
        Screens screens = BuildScreens(nullptr);
        world.Step();
        screens.title->Show();
        return screens;
    }

    // A launch as the launcher makes it, up to the objects that live for the whole run.
    void Launch() {
        // The path has to be set before the two calls below, which between them bring the saved
        // sound setting to the mixer.
        engine::Application::SetPersistentDataPath(dir.str());
        convoy::content::RegisterAll();
        convoy::Startup::Initialize();
    }

    // Must stay above settingsPath, whose initialiser calls dir.file; members are built in the
    // order they are declared.
    testing_support::TempDir dir;
    std::string settingsPath = dir.file("settings.json");
    testing_support::TestWorld world{0.1f};
};

} // namespace

TEST_F(SoundToggleTest, TapFlipsTheSoundWritesTheSettingAndDoesNotStartTheGame) {
    // There is no soundOn member here, so the sound starts on and the first tap has to add one.
    ASSERT_TRUE(engine::File::WriteAllTextAtomic(settingsPath, R"({"holdHintDone":true,"haptics":false})"));
    Screens screens = ShowTitle();
    ASSERT_NE(screens.soundToggle, nullptr);
    SoundToggle& toggle = *screens.soundToggle;
    EXPECT_TRUE(WavesShown(toggle));
    EXPECT_FALSE(CrossShown(toggle));

    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "back on" : "off");
        ui_test::Tap(world, ScreenCentre(*toggle.Button()));
        EXPECT_EQ(AudioMixer::Get().mute(), !on);
        EXPECT_EQ(WavesShown(toggle), on);
        EXPECT_EQ(CrossShown(toggle), !on);
        EXPECT_FALSE(screens.title->IsClicked()) << "the switch is not the title's tap";
        EXPECT_FALSE(screens.title->IsWaiting());
        const engine::JsonValue doc = ReadSettings(settingsPath);
        ASSERT_TRUE(doc.is_object());
        // The fallback is the opposite of the expected value, so a missing member fails the check
        // instead of passing by default.
        EXPECT_EQ(doc.value("soundOn", !on), on);
        EXPECT_EQ(doc.value("holdHintDone", false), true) << "other settings stay";
        EXPECT_EQ(doc.value("haptics", true), false) << "members of other parts stay";
    }

    // Beside the switch, the title still starts the game.
    const engine::Vector2 beside = ScreenCentre(*toggle.Button()) - engine::Vector2{0, 300};
    ui_test::Tap(world, beside);
    EXPECT_TRUE(screens.title->IsClicked());
    EXPECT_FALSE(AudioMixer::Get().mute());
}

// The M key is remembered like the switch; a launch muted with --mute is not (the mixer was
// muted before the switch existed).
TEST_F(SoundToggleTest, IconFollowsTheMixerWhoeverMutesItAndTheMKeyIsRemembered) {
    // Muted before the screens are built, so the switch takes it as its starting state and has no
    // change to store.
    AudioMixer::Get().SetMute(true); // --mute
    Screens screens = ShowTitle();
    world.Step();
    EXPECT_FALSE(screens.soundToggle->IsShownOn());
    EXPECT_FALSE(engine::File::Exists(settingsPath)) << "a launch option is not a setting";
    AudioMixer::Get().SetMute(false); // the desktop's M key
    world.Step();
    EXPECT_TRUE(screens.soundToggle->IsShownOn());
    EXPECT_EQ(ReadSettings(settingsPath).value("soundOn", false), true);
    AudioMixer::Get().SetMute(true); // and again
    world.Step();
    EXPECT_FALSE(screens.soundToggle->IsShownOn());
    EXPECT_TRUE(CrossShown(*screens.soundToggle));
    EXPECT_EQ(ReadSettings(settingsPath).value("soundOn", true), false);

    ui_test::Tap(world, ScreenCentre(*screens.soundToggle->Button()));
    EXPECT_FALSE(AudioMixer::Get().mute()) << "a tap turns the muted sound on";
    EXPECT_TRUE(WavesShown(*screens.soundToggle));
}

TEST_F(SoundToggleTest, SoundTurnedOffStaysOffOnTheNextLaunch) {
    {
        Screens screens = ShowTitle();
        ui_test::Tap(world, ScreenCentre(*screens.soundToggle->Button()));
        ASSERT_TRUE(AudioMixer::Get().mute());
        // Clears the first run's scene, so the second launch cannot lean on objects left from it.
        engine::World::Get().Reset();
    }
    // Without this the mute would carry over, and the check after Launch would pass even if the
    // file were ignored.
    AudioMixer::Get().Reset(); // a new process starts with sound

    testing_support::TestWorld nextRun(0.1f);
    Launch();
    // Checked before BuildScreens, so the mute comes from the launch itself and not from the
    // switch.
    EXPECT_TRUE(AudioMixer::Get().mute()) << "applied before the first scene";
    Screens screens = BuildScreens(nullptr);
    nextRun.Step();
    EXPECT_FALSE(screens.soundToggle->IsShownOn());
    EXPECT_TRUE(CrossShown(*screens.soundToggle));
}

TEST_F(SoundToggleTest, LaunchMutesOnlyForASoundTurnedOff) {
    struct Case {
        const char* name;
        const char* file; // null: no settings file
        bool muted;
    };
    for (const Case c :
         {Case{"off", R"({"soundOn":false})", true}, Case{"on", R"({"soundOn":true})", false},
          Case{"first run", nullptr, false}, Case{"older file", R"({"holdHintDone":true})", false},
          Case{"unreadable", "{not json", false}}) {
        SCOPED_TRACE(c.name);
        // The first case leaves the mixer muted; without a reset that mute would leak into the
        // cases that expect sound.
        AudioMixer::Get().Reset();
        // The first pass has no file to delete, so the result is not checked.
        engine::File::Delete(settingsPath);
        if (c.file) {
            ASSERT_TRUE(engine::File::WriteAllTextAtomic(settingsPath, c.file));
        }
        testing_support::TestWorld run;
        Launch();
        EXPECT_EQ(AudioMixer::Get().mute(), c.muted);
        engine::World::Get().Reset();
    }
}
