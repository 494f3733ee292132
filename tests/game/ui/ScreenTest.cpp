/*
 * Checks the title, game and result screens on canvases, faders, buttons and title animations that
 * are put together by hand. The Make helpers create the parts and connect them, and the tests then
 * call a screen directly or tap its button. World steps of a fixed length turn the durations of
 * fades and animations into frame counts, which the tests use as bounds. A click and the end of
 * the wait that follows it are separate states, and much of what is checked here is the order
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTestKit.h"
#include "game/anim/RepetitiveAffectedObjectTransform.h"
#include "game/ui/ColorChangerSettingAsset.h"
#include "game/ui/UICanvasGroupAlphaChanger.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIMaskableGraphicColorChanger.h"
#include "game/ui/UIResult.h"
#include "game/ui/UIResultTitle.h"
#include "game/ui/UITitle.h"
#include "support/TestWorld.h"

using convoy::UICanvasGroupAlphaChanger;
using convoy::UIResult;
using engine::SceneObject;

namespace {

// A screen's canvas with its group and fader; the behaviour is added by the test, asleep
// until Wake so its editor fields are set first.
struct ScreenParts {
    engine::Canvas* canvas;
    engine::CanvasGroup* group;
    UICanvasGroupAlphaChanger* alpha;
};

// Connects the fader to the group on the same canvas object. The returned struct only points at
// these components and owns none of them.
ScreenParts MakeScreenParts(const std::string& name, int sortingOrder = 0) {
    auto& canvas = ui_test::MakeCanvas(name, sortingOrder);
    auto& group = canvas.sceneObject().AddComponent<engine::CanvasGroup>();
    auto& alpha = canvas.sceneObject().AddComponent<UICanvasGroupAlphaChanger>();
    alpha.SetCanvasGroup(&group);
    return {&canvas, &group, &alpha};
}

// No listener is added here. Callers connect OnClick themselves; without that a tap would not
// reach the screen.
engine::Button& MakeButton(engine::Transform& parent, engine::Vector2 at) {
    auto& image = ui_test::MakeImage("Button", parent, at, {200, 100});
    return image.sceneObject().AddComponent<engine::Button>();
}

// A result title whose motion lasts `motionSeconds` and whose colour animation lasts
// `colourSeconds` (a negative length leaves that part out).
convoy::UIResultTitle& MakeTitle(engine::Transform& parent, float motionSeconds, float colourSeconds) {
    auto& image = ui_test::MakeImage("Title", parent, {270, 700}, {400, 120});
    auto& object = image.sceneObject();
    auto& title = object.AddComponent<convoy::UIResultTitle>();
    if (motionSeconds >= 0) {
        auto& motion = object.AddComponent<convoy::RepetitiveAffectedObjectTransform>();
        motion.SetAffected(convoy::RepetitiveAffectedObjectTransform::Affected::Scale);
        // The curve runs from 0 at time 0 to 1 at motionSeconds, so its last key sets how long the
        // motion takes.
        motion.SetValueDataList({{engine::Vector3{2, 2, 2}, engine::AnimationCurve::Linear(0, 0, motionSeconds, 1)}});
        title.SetRepetitiveAffectedObjectTransform(&motion);
    }
    if (colourSeconds >= 0) {
        auto& changer = object.AddComponent<convoy::UIMaskableGraphicColorChanger>();
        changer.SetGraphic(&image);
        // The title starts as white with alpha 0 and has a single entry leading to opaque white,
        // so the length of that entry, colourSeconds, is the length of the whole colour change.
        changer.SetColorInfoList(std::make_shared<const convoy::ColorChangerSettingAsset>(
            engine::Color32{255, 255, 255, 0}, std::vector<convoy::ColorInfo>{{{255, 255, 255, 255}, colourSeconds, 0}}));
        title.SetUIMaskableGraphicColorChanger(&changer);
    }
    return title;
}

// Both result panels in one scene, woken together.
struct ResultScene {
    convoy::UIResult* result;
    convoy::UIWin* win;
    convoy::UILose* lose;
};

ResultScene MakeResultScene(float motionSeconds = 0.3f, float colourSeconds = 0.2f) {
    auto& root = SceneObject::Create("Result");
    root.SetActive(false);
    auto winParts = MakeScreenParts("Win", 1);
    // The canvas goes under the sleeping root before UIWin is added. That way the panel does not
    // wake until root is switched on, when its fader, title and button are set.
    winParts.canvas->transform().SetParent(&root.transform(), false);
    auto& win = winParts.canvas->sceneObject().AddComponent<convoy::UIWin>();
    win.SetCanvasGroupAlphaChanger(winParts.alpha);
    win.SetUiTitle(&MakeTitle(winParts.canvas->transform(), motionSeconds, colourSeconds));
    auto& winButton = MakeButton(winParts.canvas->transform(), {270, 200});
    winButton.onClick.Add(&win, &convoy::UIWin::OnClick);
    win.SetButton(&winButton);

    auto loseParts = MakeScreenParts("Lose", 2);
    loseParts.canvas->transform().SetParent(&root.transform(), false);
    auto& lose = loseParts.canvas->sceneObject().AddComponent<convoy::UILose>();
    lose.SetCanvasGroupAlphaChanger(loseParts.alpha);
    lose.SetUiTitle(&MakeTitle(loseParts.canvas->transform(), motionSeconds, colourSeconds));
    auto& loseButton = MakeButton(loseParts.canvas->transform(), {270, 200});
    loseButton.onClick.Add(&lose, &convoy::UILose::OnClick);
    lose.SetButton(&loseButton);

    auto& result = root.AddComponent<UIResult>();
    result.SetUiWin(&win);
    result.SetUiLose(&lose);
    root.SetActive(true);
    // Both panels start out hidden, so a panel that a test finds at alpha 1 was raised by Show.
    result.Hide();
    return {&result, &win, &lose};
}

} // namespace

TEST(UICanvasBaseTest, ShowAndHideAreImmediateAndHideEndsTheWaitOnTheNextFrame) {
    testing_support::TestWorld world(0.1f);
    auto parts = MakeScreenParts("Game");
    auto& game = parts.canvas->sceneObject().AddComponent<convoy::UIGame>();
    game.SetCanvasGroupAlphaChanger(parts.alpha);

    game.Hide();
    EXPECT_EQ(parts.group->alpha(), 0.0f);
    EXPECT_FALSE(parts.group->blocksRaycasts());
    game.Show();
    EXPECT_EQ(parts.group->alpha(), 1.0f);
    EXPECT_TRUE(parts.group->blocksRaycasts());
    EXPECT_FALSE(game.IsWaiting());

    // Starts from alpha 1 and heads for 0. Four steps of 0.1 s leave it partway, so the Hide below
    // interrupts a fade that is still running. Hide sets the alpha itself, but the waiting flag
    // belongs to the fade and drops one step later.
    parts.alpha->StartFade(0, 1);
    world.Step(4);
    EXPECT_TRUE(game.IsWaiting());
    EXPECT_GT(parts.group->alpha(), 0.0f);
    EXPECT_LT(parts.group->alpha(), 1.0f);
    game.Hide(); // mid-fade
    EXPECT_EQ(parts.group->alpha(), 0.0f) << "at once";
    EXPECT_TRUE(game.IsWaiting()) << "the fader notices on its next frame";
    world.Step();
    EXPECT_FALSE(game.IsWaiting());
    EXPECT_EQ(parts.group->alpha(), 0.0f);

    // Shown again after that, it stays up: the stopped fade does not pull it back down.
    game.Show();
    // Three steps give a fade that had survived Hide the time to lower the alpha again.
    world.Step(3);
    EXPECT_EQ(parts.group->alpha(), 1.0f);
    EXPECT_FALSE(game.IsWaiting());
}

// The first tap sets IsClicked, disables the button and starts the fade, but the game may act on
// it only when the fade has ended. Both flags are therefore read together, and the disabled button
// is what keeps a second tap from starting the fade again.
TEST(UITitleTest, TapIsHonouredOnlyOnceItsOneSecondFadeIsOverAndASecondTapChangesNothing) {
    testing_support::TestWorld world(0.1f);
    auto parts = MakeScreenParts("Title");
    auto& button = MakeButton(parts.canvas->transform(), {270, 480});
    auto& title = parts.canvas->sceneObject().AddComponent<convoy::UITitle>();
    title.SetCanvasGroupAlphaChanger(parts.alpha);
    title.SetButton(&button);
    button.onClick.Add(&title, &convoy::UITitle::OnClick);
    title.Show();
    // What the game state machine waits for before it leaves the title.
    auto honoured = [&] { return title.IsClicked() && !title.IsWaiting(); };

    world.Step(3);
    EXPECT_FALSE(title.IsClicked());
    ui_test::Tap(world, {270, 480}); // clicks on the release frame, one step before Tap returns
    ASSERT_TRUE(title.IsClicked());
    EXPECT_FALSE(button.interactable());
    EXPECT_FALSE(honoured());

    world.Step(3);
    ui_test::Tap(world, {270, 480}); // during the fade: would restart it if it got through
    // One step of the first Tap after its click, three from Step and two from the second Tap make
    // 6.
    int frames = 6;                  // fade steps since the click
    while (!honoured() && frames < 30) {
        world.Step();
        ++frames;
    }
    EXPECT_TRUE(honoured());
    // One second at 0.1 s a step takes 10 steps, and one more is allowed for the end to be
    // noticed. A restart by the second click, at about step 5, would end near step 15 and break
    // the upper bound.
    EXPECT_GE(frames, 10) << "not before the fade's second is over";
    EXPECT_LE(frames, 11) << "the second tap did not restart the fade";
    EXPECT_EQ(parts.group->alpha(), 0.0f);
}

TEST(UIResultTest, ShowPicksThePanelByResultAndClickAndWaitComeFromEitherPanel) {
    struct Case {
        int resultType;
        float winAlpha, loseAlpha;
    };
    // Type 0 raises the win panel and 1 the lose panel. 2 and -1 match neither, and then both
    // panels stay hidden.
    for (const Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 0, 0}, Case{-1, 0, 0}}) {
        testing_support::TestWorld world(0.1f);
        ResultScene scene = MakeResultScene();
        scene.result->Show(static_cast<UIResult::ResultType>(c.resultType));
        EXPECT_EQ(scene.win->CanvasGroupAlphaChanger()->CanvasGroup()->alpha(), c.winAlpha) << c.resultType;
        EXPECT_EQ(scene.lose->CanvasGroupAlphaChanger()->CanvasGroup()->alpha(), c.loseAlpha) << c.resultType;
    }

    for (const bool onWin : {true, false}) {
        testing_support::TestWorld world(0.1f);
        ResultScene scene = MakeResultScene();
        scene.result->Show(onWin ? UIResult::ResultType::Win : UIResult::ResultType::Lose);
        EXPECT_FALSE(scene.result->IsClicked());
        // OnClick is called directly, so the title animation and the button's appearance play no
        // part in this check.
        if (onWin)
            scene.win->OnClick();
        else
            scene.lose->OnClick();
        EXPECT_TRUE(scene.result->IsClicked());
        EXPECT_TRUE(scene.result->IsWaiting());
        ASSERT_TRUE(world.StepUntil([&] { return !scene.result->IsWaiting(); }, 20));
        EXPECT_TRUE(scene.result->IsClicked()) << "never cleared";
        // The panel is shown again first, so that the zero alphas below come from Hide and not
        // from the fade that followed the click.
        scene.result->Show(onWin ? UIResult::ResultType::Win : UIResult::ResultType::Lose);
        scene.result->Hide();
        EXPECT_EQ(scene.win->CanvasGroupAlphaChanger()->CanvasGroup()->alpha(), 0.0f);
        EXPECT_EQ(scene.lose->CanvasGroupAlphaChanger()->CanvasGroup()->alpha(), 0.0f);
    }
}

// The title is over when both of its parts have stopped, so the button waits for the longer one,
// or for the single part that exists. The cases give each part the longer time once and leave each
// part out once.
TEST(UIResultTest, ButtonAppearsOnlyAfterBothTitleAnimationsAndTheTitleEndsOnce) {
    struct Case {
        float motionSeconds, colourSeconds; // negative: the part is not there
    };
    const Case cases[] = {{0.6f, 0.2f}, {0.2f, 0.6f}, {-1, 0.4f}, {0.4f, -1}};
    for (const Case c : cases) {
        for (const bool onWin : {true, false}) {
            SCOPED_TRACE(testing::Message() << "motion " << c.motionSeconds << " colour " << c.colourSeconds
                                            << (onWin ? " win" : " lose"));
            testing_support::TestWorld world(0.05f);
            ResultScene scene = MakeResultScene(c.motionSeconds, c.colourSeconds);
            convoy::UIResultTitle& title = onWin ? *scene.win->UiTitle() : *scene.lose->UiTitle();
            engine::Button& button = onWin ? *scene.win->Button() : *scene.lose->Button();
            int ends = 0;
            // Subscribed before Show, so no end can be missed. The loop below runs 40 steps, or 2
            // s, far beyond the longest animation of 0.6 s, which leaves time for a second end to
            // be counted.
            title.EndEvent.Add([&] { ++ends; });
            world.Step(2);
            EXPECT_FALSE(button.sceneObject().activeSelf()) << "hidden from the start";

            scene.result->Show(onWin ? UIResult::ResultType::Win : UIResult::ResultType::Lose);
            // A part that was left out is a null pointer, so each one is tested before it is asked
            // whether it still runs.
            auto playing = [&] {
                return (title.Motion() && title.Motion()->IsActive()) ||
                       (title.ColorChanger() && title.ColorChanger()->IsChanging());
            };
            EXPECT_TRUE(playing());
            // -1 means not seen yet; once a frame is stored, later frames no longer overwrite it.
            int overFrame = -1, shownFrame = -1;
            for (int frame = 0; frame < 40; ++frame) {
                world.Step();
                if (playing()) {
                    EXPECT_FALSE(button.sceneObject().activeSelf()) << "frame " << frame;
                }
                if (overFrame < 0 && !playing()) overFrame = frame;
                if (shownFrame < 0 && button.sceneObject().activeSelf()) shownFrame = frame;
            }
            ASSERT_GE(overFrame, 0);
            EXPECT_GE(shownFrame, overFrame);
            EXPECT_LE(shownFrame, overFrame + 1) << "shown on the first frame after both have ended";
            EXPECT_EQ(ends, 1);
            // Frame 0 is read after one step, hence the + 1 below. For 0.6 s the button needs at
            // least 12 steps of 0.05 s, so shownFrame must be 11 or more. The negative length of
            // an absent part loses in the max, and the small margin absorbs float rounding.
            const float longer = std::max(c.motionSeconds, c.colourSeconds);
            EXPECT_GE(static_cast<float>(shownFrame + 1) * 0.05f, longer - 1e-4f);
        }
    }
}
