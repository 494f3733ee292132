/*
 * Builds the real screens with BuildScreens and checks what a player would see: visibility, texts,
 * the HUD's values, and the reaction to taps. Widgets are found by name under a screen's root, and
 * tapped at a position computed from their layout. Values reach the HUD and the hint through
 * source callbacks, so a test changes a local variable, steps the world and reads the result. The
 * hold hint also depends on a settings file, which is why its tests point the persistent data path
 * at a temporary directory before building the screens.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ui/HoldHint.h"
#include "content/ui/HudMeter.h"
#include "content/ui/Screens.h"
#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "game/flow/GameParam.h"
#include "support/TestWorld.h"

using convoy::UIResult;
using convoy::content::BuildScreens;
using convoy::content::Screens;
using engine::SceneObject;

namespace {

float AlphaOf(const convoy::UICanvasBase& screen) {
    return screen.CanvasGroupAlphaChanger()->CanvasGroup()->alpha();
}

// Where a widget sits on the screen, as a finger would find it.
engine::Vector2 ScreenCentre(const engine::Component& widget) {
    // Layout must be up to date before the corners are read, or the tap could aim at an old
    // position.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = engine::RectTransform::Of(widget.sceneObject()).GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

// Depth-first search below root; root's own name is not tested. The first child with the name ends
// the search at its level even if it has no Text, though the levels above then go on with their
// next child.
const engine::Text* FindText(const engine::Transform& root, const std::string& name) {
    for (int i = 0; i < root.childCount(); ++i) {
        const engine::Transform& child = *root.GetChild(i);
        if (child.sceneObject().name() == name) return child.sceneObject().GetComponent<engine::Text>();
        if (const engine::Text* found = FindText(child, name)) return found;
    }
    return nullptr;
}

} // namespace

TEST(ScreenContentTest, ScreensStartHiddenAndTheHudShowsStageProgressAndMoney) {
    testing_support::TestWorld world;
    auto& param = SceneObject::Create("GameParam").AddComponent<convoy::GameParam>();
    param.SetCurrentStage(4);
    Screens screens = BuildScreens(nullptr);
    ASSERT_TRUE(screens.title && screens.game && screens.result && screens.hud && screens.buttonManager);
    for (const convoy::UICanvasBase* screen :
         {static_cast<const convoy::UICanvasBase*>(screens.title),
          static_cast<const convoy::UICanvasBase*>(screens.game),
          static_cast<const convoy::UICanvasBase*>(screens.result->UiWin()),
          static_cast<const convoy::UICanvasBase*>(screens.result->UiLose())}) {
        EXPECT_EQ(AlphaOf(*screen), 0.0f) << screen->name();
        EXPECT_FALSE(screen->CanvasGroupAlphaChanger()->CanvasGroup()->blocksRaycasts()) << screen->name();
    }

    float progress = 0.25f;
    int money = 0;
    // Both sources capture by reference, so the assignments in the loop below reach the HUD at the
    // next step without setting the sources again.
    screens.hud->SetProgressSource([&] { return progress; });
    screens.hud->SetMoneySource([&] { return money; });
    screens.game->Show();
    world.Step();
    const engine::Transform& hud = screens.game->transform();
    const engine::Text* stage = FindText(hud, "Stage");
    const engine::Text* amount = FindText(hud, "Amount");
    ASSERT_TRUE(stage && amount);
    EXPECT_EQ(stage->text(), "STAGE 4");
    // The title carries the stage number too, although only the game screen has been shown.
    EXPECT_EQ(FindText(screens.title->transform(), "Stage")->text(), "STAGE 4");
    EXPECT_EQ(amount->text(), "0");

    struct Step {
        float progress;
        int money;
        float shownProgress;
        const char* shownMoney;
    };
    // Progress is clamped for display: 1.3 shows as 1.0 and -0.2 as 0.0. Money falls from 120 to
    // 95, so the text has to follow decreases as well.
    for (const Step s :
         {Step{0.5f, 120, 0.5f, "120"}, Step{1.3f, 95, 1.0f, "95"}, Step{-0.2f, 95, 0.0f, "95"}}) {
        progress = s.progress;
        money = s.money;
        world.Step();
        EXPECT_FLOAT_EQ(screens.hud->ShownProgress(), s.shownProgress);
        EXPECT_EQ(amount->text(), s.shownMoney);
    }
    // The stage text must follow a change made while the HUD is already up, not just the value
    // present at building.
    param.SetCurrentStage(5);
    world.Step();
    EXPECT_EQ(stage->text(), "STAGE 5");
}

TEST(ScreenContentTest, TitleTapAnywhereStartsTheLevelOnceTheFadeIsOver) {
    testing_support::TestWorld world(0.1f);
    Screens screens = BuildScreens(nullptr);
    world.Step();
    screens.title->Show();
    // The point is a plain screen position, not taken from a widget, since a tap anywhere should
    // count.
    ui_test::Tap(world, {100, 300});
    EXPECT_TRUE(screens.title->IsClicked());
    EXPECT_TRUE(screens.title->IsWaiting());
    EXPECT_TRUE(world.StepUntil([&] { return !screens.title->IsWaiting(); }, 12));
    screens.title->Hide();
    // Read without a step after Hide, so hiding must take effect at once.
    EXPECT_EQ(AlphaOf(*screens.title), 0.0f);
}

TEST(ScreenContentTest, HoldHintStaysUntilTheNextButtonOfAWinAndTheSettingsKeepOtherMembers) {
    struct Case {
        UIResult::ResultType result;
        bool hintAfter;
    };
    for (const Case c : {Case{UIResult::ResultType::Lose, true}, Case{UIResult::ResultType::Win, false}}) {
        SCOPED_TRACE(c.result == UIResult::ResultType::Win ? "win" : "lose");
        testing_support::TempDir dir;
        const std::string settingsPath = dir.file("settings.json");
        ASSERT_TRUE(engine::File::WriteAllTextAtomic(settingsPath, R"({"sound":false})"));
        {
            // The inner scope ends the first run before the files are read and before the second
            // world is created.
            testing_support::TestWorld world(0.1f);
            engine::Application::SetPersistentDataPath(dir.str());
            Screens screens = BuildScreens(nullptr);
            EXPECT_TRUE(screens.holdHint->IsHintShown());
            world.Step();
            screens.result->Show(c.result);
            engine::Button* button = c.result == UIResult::ResultType::Win
                                         ? screens.result->UiWin()->Button()
                                         : screens.result->UiLose()->Button();
            // The button is not necessarily active right after Show, and a tap before that would
            // miss it.
            ASSERT_TRUE(world.StepUntil([&] { return button->sceneObject().activeInHierarchy(); }, 30));
            ui_test::Tap(world, ScreenCentre(*button));
            EXPECT_TRUE(screens.result->IsClicked());
        }
        EXPECT_FALSE(engine::File::Exists(dir.file("savedata.json"))) << "the save file is not touched";
        std::string text;
        ASSERT_TRUE(engine::File::ReadAllText(settingsPath, text));
        const auto doc = engine::JsonValue::parse(text);
        // The fallback is the opposite of the stored value, so losing the "sound" member while
        // writing the hint's own would fail here.
        EXPECT_EQ(doc.value("sound", true), false) << text;
        // A missing member reads as false, so after a loss it need not be written; after a win it
        // must be true.
        EXPECT_EQ(doc.value("holdHintDone", false), !c.hintAfter) << text;

        // A second world on the same directory plays the next launch: the hint can only know about
        // the earlier win from the settings file.
        testing_support::TestWorld nextRun;
        engine::Application::SetPersistentDataPath(dir.str());
        Screens screens = BuildScreens(nullptr);
        EXPECT_EQ(screens.holdHint->IsHintShown(), c.hintAfter);
    }
}

// The title starts on a tap and says so; how to drive is said on the HUD, while play waits
// for the finger.
TEST(ScreenContentTest, TheTitleSaysTapToStartAndTheHudSaysHoldToDriveWhilePlayWaits) {
    testing_support::TempDir dir;
    testing_support::TestWorld world;
    engine::Application::SetPersistentDataPath(dir.str());
    Screens screens = BuildScreens(nullptr);
    // Both screens have a widget called "Words", so each search starts from its own screen's root.
    const engine::Text* tap = FindText(screens.title->transform(), "Words");
    const engine::Text* hold = FindText(screens.game->transform(), "Words");
    ASSERT_TRUE(tap && hold);
    EXPECT_EQ(tap->text(), "tap to start");
    EXPECT_EQ(hold->text(), "hold to drive");

    bool waiting = false;
    screens.holdHint->SetWaitingSource([&] { return waiting; });
    // The hint is shown when no source is set, as the test above expects after building, so the
    // first false already has to hide it. The last false checks that it goes away again after
    // being shown.
    for (const bool w : {false, true, false}) {
        waiting = w;
        world.Step();
        EXPECT_EQ(screens.holdHint->IsHintShown(), w);
    }
}
