/*
 * Runs the game's own debug menu inside a registered scene and works it mostly by simulated taps,
 * checking what opens, how it is laid out and how a stage is chosen. The stage lives in a
 * GameParam object that outlasts scene loads, while the menu is rebuilt by each load. A choice
 * made on the slider stays in the menu until a button applies it or reloads the scene. The fixture
 * counts scene builds, which is how the tests recognise a reload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/debug/DebugMenuContent.h"
#include "content/debug/DebugMenuTuning.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestKit.h"
#include "game/debug/DebugMenu.h"
#include "game/debug/DebugOption.h"
#include "game/flow/GameParam.h"
#include "support/TestWorld.h"

using convoy::DebugButton;
using convoy::DebugMenu;
using convoy::DebugOption;
using convoy::GameParam;
using engine::SceneObject;

namespace {

// The game's own menu in a scene of its own, with a GameParam that survives reloads, as the
// stage choice needs.
class DebugOptionTest : public ::testing::Test {
protected:
    // The registered callback runs on every load of the scene, so the counter is 1 after set-up
    // and 2 after one reload. GameParam is created and marked to survive before the load, so it is
    // already there when the menu is built.
    void SetUp() override {
        engine::SceneManager::RegisterScene("DebugStage", [this](engine::Scene&) {
            ++builds;
            convoy::content::BuildDebugMenu(nullptr);
        });
        auto& object = SceneObject::Create("GameParam");
        engine::DontDestroyOnLoad(object);
        param = &object.AddComponent<GameParam>();
        engine::World::Get().LoadNow("DebugStage");
        world.Step(); // the menu builds itself on its first frame
    }

    // Looked up on every call, because a reload replaces the menu. References to the menu or its
    // widgets taken before a reload must not be used after it.
    DebugMenu& Menu() const { return *DebugMenu::Instance(); }
    DebugOption& Option() const { return *Menu().GetComponent<DebugOption>(); }

    // Inactive objects are searched too, so buttons in the closed panel can be found. A missing
    // title records a failure and returns the first button only because a reference has to be
    // returned, so the menu must hold at least one.
    DebugButton& ButtonTitled(const std::string& title) const {
        std::vector<DebugButton*> buttons;
        Menu().sceneObject().GetComponentsInChildren(buttons, true);
        for (DebugButton* b : buttons)
            if (b->m_Text->text() == title) return *b;
        ADD_FAILURE() << "no button " << title;
        return *buttons.front();
    }

    // Taps the middle of a widget as a finger would.
    void Tap(const engine::Component& widget) {
        // Corners 0 and 2 are diagonally opposite, so their average is the centre: (0, 0) and
        // (100, 40) give (50, 20). The widget must already be laid out for this to be where it
        // appears.
        const auto corners = engine::RectTransform::Of(widget.sceneObject()).GetWorldCorners();
        const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
        ui_test::Tap(world, {middle.x, middle.y});
    }

    testing_support::TestWorld world;
    GameParam* param = nullptr;
    int builds = 0;
};

} // namespace

TEST_F(DebugOptionTest, OpensFromTheCornerButtonAndClosesAgain) {
    DebugOption& option = Option();
    ASSERT_NE(option.Content(), nullptr);
    EXPECT_FALSE(option.Content()->activeSelf()) << "built closed";
    EXPECT_FALSE(option.HideDebugMenuToggle()->sceneObject().activeSelf());
    EXPECT_TRUE(option.HideDebugMenuSpace()->sceneObject().activeSelf());

    DebugButton& menuButton = ButtonTitled("Debug Menu");
    // The space and the toggle swap places: exactly one of them is active in either state.
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        Tap(*menuButton.Button());
        EXPECT_EQ(Menu().IsOpen(), open);
        EXPECT_EQ(option.Content()->activeSelf(), open);
        EXPECT_EQ(option.HideDebugMenuToggle()->sceneObject().activeSelf(), open);
        EXPECT_EQ(option.HideDebugMenuSpace()->sceneObject().activeSelf(), !open);
        EXPECT_EQ(Menu().m_BgCanvasGroup->blocksRaycasts(), open);
    }
}

TEST_F(DebugOptionTest, ButtonsKeepTheirRowHeightOpenOrClosed) {
    using Tuning = convoy::content::DebugMenuTuning;
    DebugButton& menuButton = ButtonTitled("Debug Menu");
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        if (open) Tap(*menuButton.Button());
        world.Step(); // laid out again
        std::vector<DebugButton*> buttons;
        Menu().sceneObject().GetComponentsInChildren(buttons, false);
        // Only active buttons are collected here. Closed, that is the menu button alone; open, the
        // "GO!" and reload buttons join it.
        ASSERT_EQ(buttons.size(), open ? 3u : 1u);
        for (DebugButton* b : buttons) {
            SCOPED_TRACE(b->m_Text->text());
            const engine::Rect rect = engine::RectTransform::Of(b->sceneObject()).rect();
            EXPECT_EQ(rect.height, Tuning::kRowHeight);
            EXPECT_GE(rect.width, Tuning::kButtonMinWidth);
            EXPECT_LT(rect.width, Tuning::kMenuWidth) << "as wide as its title, not the menu";
        }
    }
    // Closed, the corner button is all the menu shows: a corner, not a strip down the screen.
    Tap(*menuButton.Button());
    // The tap has just hidden the panel, so a frame must pass before the corners describe the
    // closed layout.
    world.Step();
    const auto corners = engine::RectTransform::Of(menuButton.sceneObject()).GetWorldCorners();
    const auto top = engine::RectTransform::Of(Menu().m_TopTransform->sceneObject()).GetWorldCorners();
    EXPECT_NEAR(corners[1].y, top[1].y, 0.5f) << "at the top of the menu area";
    // Corners 1 and 0 are the top and bottom of the same edge, so their difference is the height.
    // For a menu area 1000 high the button must stay under 100.
    EXPECT_LT(corners[1].y - corners[0].y, (top[1].y - top[0].y) * 0.1f);
}

TEST_F(DebugOptionTest, HidingTheMenuButtonLeavesItTappable) {
    DebugButton& menuButton = ButtonTitled("Debug Menu");
    Tap(*menuButton.Button());
    ASSERT_TRUE(Menu().IsOpen());
    // Hiding works through the button's CanvasGroup alpha and not by deactivating the object,
    // which would stop it from receiving the tap below.
    Tap(*Option().HideDebugMenuToggle()->Toggle());
    auto* group = menuButton.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha(), 0.0f);
    Tap(*menuButton.Button());
    EXPECT_FALSE(Menu().IsOpen()) << "the invisible button still closes the menu";
}

TEST_F(DebugOptionTest, StageSliderWidensWhenOpenedAfterTheTablesLoaded) {
    DebugOption& option = Option();
    EXPECT_EQ(option.TempStageId(), 1) << "the current stage passed through at build";
    EXPECT_EQ(option.StageIdSlider()->Slider()->maxValue(), 1.0f) << "StageMax before the tables load";
    param->SetStageMax(7);
    param->SetCurrentStage(3);
    EXPECT_EQ(option.StageIdSlider()->Slider()->maxValue(), 1.0f) << "only 1 until the menu opens";

    // Opening rereads both values from GameParam. The maximum has to grow from 1 to 7 before the
    // stage is applied, or 3 would be clamped back to 1.
    option.OnClickDebugMenuButton();
    EXPECT_EQ(option.StageIdSlider()->Slider()->maxValue(), 7.0f);
    EXPECT_EQ(option.StageIdSlider()->Slider()->value(), 3.0f);
    EXPECT_EQ(option.TempStageId(), 3);
    EXPECT_EQ(option.StageIdSlider()->m_Text->text(), "StageId: 3");
}

TEST_F(DebugOptionTest, GoForcesTheChosenStageAndReloadsTheScene) {
    // The maximum must be raised before the menu opens, since the slider picks it up only then.
    // Otherwise the typed 4 would be clamped to 1.
    param->SetStageMax(7);
    Tap(*ButtonTitled("Debug Menu").Button());
    Option().StageIdSlider()->OnEndEdit("4");
    EXPECT_EQ(param->CurrentStage(), 1) << "only chosen, not applied yet";
    ASSERT_EQ(builds, 1);

    Tap(*ButtonTitled("GO!").Button());
    EXPECT_EQ(param->CurrentStage(), 4);
    EXPECT_TRUE(param->IsDebugStage()) << "so the next DataLoad keeps the forced stage";
    EXPECT_EQ(builds, 2) << "the scene was reloaded by name";
    // The reloaded scene holds a new menu that builds itself on its first frame, so it is stepped
    // once before being inspected.
    world.Step();
    ASSERT_NE(DebugMenu::Instance(), nullptr);
    EXPECT_FALSE(DebugMenu::Instance()->IsOpen()) << "a fresh, closed menu";
}

TEST_F(DebugOptionTest, ReloadKeepsTheStage) {
    param->SetStageMax(7);
    param->SetCurrentStage(2);
    Tap(*ButtonTitled("Debug Menu").Button());
    // The typed 5 differs from the current stage 2, so a stage still at 2 after the reload proves
    // that the choice was dropped and did not merely happen to match.
    Option().StageIdSlider()->OnEndEdit("5");
    Tap(*ButtonTitled("Reload scene (Experimental)").Button());
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(param->CurrentStage(), 2);
    EXPECT_FALSE(param->IsDebugStage());
}
