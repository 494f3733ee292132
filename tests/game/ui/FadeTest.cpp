/*
 * Steps fades through simulated frames and checks their values, their running flags and their end
 * events. FadeManager holds one progress value, 1 for covered and 0 for clear; the screen cover
 * and the scene opener work with it without being handed a reference, so the tests create the
 * manager first. Canvas group fades and the panel fade keep their own state, and the safe area
 * test is about layout only. Where exact values matter the frame time is 0.0625 or 0.25, which
 * floats add up without rounding error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui/FadeManager.h"
#include "game/ui/FadeOpen.h"
#include "game/ui/PaddingSafeArea.h"
#include "game/ui/ScreenFadeUI.h"
#include "game/ui/UICanvasGroupAlphaChanger.h"
#include "game/ui/UIFade.h"
#include "support/TestWorld.h"

using convoy::FadeManager;
using engine::SceneObject;

TEST(FadeManagerTest, ProgressFallsAtFourPerSecondAndIsFadingEndsTheFrameAfter) {
    testing_support::TestWorld world(0.0625f);
    auto& fade = SceneObject::Create("Fade").AddComponent<FadeManager>();
    EXPECT_EQ(fade.Progress(), 1.0f) << "covered from creation";
    fade.StartFade(0); // before the manager's first frame
    // 4 per second times 0.0625 seconds is 0.25 a frame, so the fall from 1 to 0 takes four
    // frames.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (float p : expected) {
        world.Step();
        EXPECT_FLOAT_EQ(fade.Progress(), p);
        EXPECT_TRUE(fade.IsFading());
    }
    world.Step();
    EXPECT_FALSE(fade.IsFading()) << "the frame after the one that reached 0";
    EXPECT_EQ(fade.Progress(), 0.0f);

    fade.StartFade(0);
    EXPECT_FALSE(fade.IsFading()) << "already there: no fade";
}

TEST(FadeManagerTest, RestartingWithTheSameTargetKeepsTheRateAndTimeScaleZeroPauses) {
    testing_support::TestWorld world(0.0625f);
    auto& fade = SceneObject::Create("Fade").AddComponent<FadeManager>();
    fade.StartFade(0);
    world.Step(2);
    ASSERT_FLOAT_EQ(fade.Progress(), 0.5f);
    // The remaining 0.5 must still fall by 0.25 a frame. If a restart spread it over a new quarter
    // of a second, this step would give 0.375 and a restart in every frame would keep slowing the
    // fade.
    fade.StartFade(0); // the game state machine does this every frame of its reset state
    world.Step();
    EXPECT_FLOAT_EQ(fade.Progress(), 0.25f);
    engine::Time::SetTimeScale(0);
    world.Step(3);
    EXPECT_FLOAT_EQ(fade.Progress(), 0.25f);
    // The scale goes back to 1 so that the fade can finish. One frame covers the last 0.25, and
    // the second shows that progress stays at 0 instead of going negative.
    engine::Time::SetTimeScale(1);
    world.Step(2);
    EXPECT_EQ(fade.Progress(), 0.0f);
}

TEST(ScreenFadeUITest, CoverShowsProgressAndBlocksTouchesAboveZero) {
    testing_support::TestWorld world(0.0625f);
    auto& fade = SceneObject::Create("Fade").AddComponent<FadeManager>();
    auto& canvas = ui_test::MakeCanvas("Cover", 100);
    auto& cover = ui_test::MakeCover("Panel", canvas.transform());
    auto& group = cover.sceneObject().AddComponent<engine::CanvasGroup>();
    cover.sceneObject().SetActive(false); // editor fields are wired before the cover wakes
    auto& screenFade = cover.sceneObject().AddComponent<convoy::ScreenFadeUI>();
    screenFade.SetCanvasGroup(&group);
    screenFade.SetIsBlockTouch(true);
    cover.sceneObject().SetActive(true);
    // The manager's progress is already 1 here, but waking leaves the alpha at 0; the cover takes
    // over the progress in the frames that follow.
    EXPECT_EQ(group.alpha(), 0.0f);

    struct Case {
        float target;
        bool blocks;
    };
    // Progress is 1 from creation, so the first case has no fade to wait for. The extra step after
    // the wait gives the cover a frame to show the final progress. The 0.25 case shows that a
    // partly clear cover still blocks, and 0 comes last because the tap below needs an open cover.
    for (const Case c : {Case{1.0f, true}, Case{0.25f, true}, Case{0.0f, false}}) {
        fade.StartFade(c.target);
        world.StepUntil([&] { return !fade.IsFading(); });
        world.Step();
        EXPECT_FLOAT_EQ(group.alpha(), c.target);
        EXPECT_EQ(group.blocksRaycasts(), c.blocks) << "progress " << c.target;
    }
    // At exactly 0 a tap reaches the button underneath.
    auto& below = ui_test::MakeCanvas("Below", 0);
    auto& button = ui_test::MakeImage("Button", below.transform(), {270, 480}, {100, 100});
    auto& b = button.sceneObject().AddComponent<engine::Button>();
    int clicks = 0;
    b.onClick.Add([&] { ++clicks; });
    ui_test::Tap(world, {270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST(FadeOpenTest, UncoversTheScreenWhenItsSceneStarts) {
    testing_support::TestWorld world(0.0625f);
    auto& fade = SceneObject::Create("Fade").AddComponent<FadeManager>();
    SceneObject::Create("Open").AddComponent<convoy::FadeOpen>();
    // Nothing in the test calls StartFade(), so the fall to 0 comes from FadeOpen. The fade itself
    // needs four frames, which leaves two for start-up.
    world.Step(6);
    EXPECT_EQ(fade.Progress(), 0.0f);
}

TEST(UICanvasGroupAlphaChangerTest, FadesOverTheTimeClampsTheEndAndRaisesEndOnce) {
    testing_support::TestWorld world;
    auto& object = SceneObject::Create("Screen");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& changer = object.AddComponent<convoy::UICanvasGroupAlphaChanger>();
    changer.SetCanvasGroup(&group);
    int ends = 0;
    changer.EndEvent.Add([&] { ++ends; });

    // The arguments are the end alpha and the time in seconds, so half the time should give about
    // half the alpha.
    changer.StartFade(0, 1);
    EXPECT_TRUE(changer.IsFading());
    world.StepSeconds(0.5f);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.02f);
    // 0.5 + 0.6 runs past the one second of the fade, so the alpha must land on exactly 0 and not
    // overshoot.
    world.StepSeconds(0.6f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(changer.IsFading());
    EXPECT_EQ(ends, 1);

    changer.StartFade(2, 1);
    world.StepSeconds(1.1f);
    EXPECT_EQ(group.alpha(), 1.0f) << "an end alpha of 2 fades to 1";
    EXPECT_EQ(ends, 2);

    changer.StartFade(0, 1);
    world.Step(3);
    // Setting an alpha directly stops the running fade. The value stays, the flag drops one frame
    // later, and the end event is not raised, which is why the count is still 2 below.
    changer.SetAlpha(0.7f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.7f);
    EXPECT_TRUE(changer.IsFading()) << "it notices the stop on its next frame";
    world.Step();
    EXPECT_FALSE(changer.IsFading());
    EXPECT_FLOAT_EQ(group.alpha(), 0.7f);
    EXPECT_EQ(ends, 2);
}

TEST(UICanvasGroupAlphaChangerTest, AFrameLandingExactlyOnTheEndTimeRaisesEndTwice) {
    // The end check runs on every frame whose alpha equals the end value: the interpolator
    // still counts the frame at exactly the change time as running, then completes on the next.
    testing_support::TestWorld world(0.25f);
    auto& object = SceneObject::Create("Screen");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& changer = object.AddComponent<convoy::UICanvasGroupAlphaChanger>();
    changer.SetCanvasGroup(&group);
    std::vector<float> endAlphas;
    // Storing the alpha instead of a count shows that both events come with the end value already
    // reached.
    changer.EndEvent.Add([&] { endAlphas.push_back(group.alpha()); });
    changer.StartFade(0, 1);
    // Four frames of 0.25 add up to exactly the one second of the fade; the two further frames
    // leave room for the completing one.
    world.Step(6);
    EXPECT_EQ(endAlphas, (std::vector<float>{0.0f, 0.0f}));
}

TEST(PaddingSafeAreaTest, FitsTheSafeAreaAndRefitsOnlyWhenTheOrientationChanges) {
    testing_support::TestWorld world;
    engine::Screen::SetSafeArea({0, 48, 540, 864}); // notch at the top, bar at the bottom
    engine::Screen::SetDeviceOrientation(engine::DeviceOrientation::Portrait);
    auto& canvas = ui_test::MakeCanvas("Canvas");
    // Starts with a non-zero position and size so that the zero sizeDelta below must come from the
    // fitting.
    auto& rect = ui_test::MakeRect("Safe", canvas.transform(), {10, 10}, {30, 30});
    rect.sceneObject().AddComponent<convoy::PaddingSafeArea>();
    world.Step();
    // Anchors are fractions of the 540 by 960 screen: 48 / 960 = 0.05 at the bottom and (48 + 864)
    // / 960 = 0.95 at the top.
    EXPECT_EQ(rect.anchorMin(), engine::Vector2(0, 0.05f));
    EXPECT_EQ(rect.anchorMax(), engine::Vector2(1, 0.95f));
    EXPECT_EQ(rect.sizeDelta(), engine::Vector2::zero);

    engine::Screen::SetSafeArea({0, 0, 540, 960});
    world.Step(3);
    EXPECT_EQ(rect.anchorMax(), engine::Vector2(1, 0.95f)) << "same orientation: no refit";
    // FaceUp says nothing about portrait or landscape, yet it differs from Portrait, and that is
    // enough for a refit to the full area set above.
    engine::Screen::SetDeviceOrientation(engine::DeviceOrientation::FaceUp);
    world.Step();
    EXPECT_EQ(rect.anchorMax(), engine::Vector2(1, 1));
    // While undetermined it follows every frame.
    engine::Screen::SetDeviceOrientation(engine::DeviceOrientation::Unknown);
    // 54 / 540 = 0.1 on the left. Both changes below are picked up with the orientation left at
    // Unknown.
    engine::Screen::SetSafeArea({54, 0, 432, 960});
    world.Step();
    EXPECT_EQ(rect.anchorMin(), engine::Vector2(0.1f, 0));
    engine::Screen::SetSafeArea({0, 0, 540, 960});
    world.Step();
    EXPECT_EQ(rect.anchorMin(), engine::Vector2(0, 0));
}

TEST(UIFadeTest, ColoursThePanelThroughTheSequenceAndReportsTheEndedFade) {
    testing_support::TestWorld world(0.25f);
    auto& object = SceneObject::Create("UIFade");
    // Inactive until the changer, the panel and the sequence are set, so that waking finds them in
    // place.
    object.SetActive(false);
    auto& panel = object.AddComponent<engine::Image>();
    // The changer is given no graphic of its own; the colour reaches the panel through UIFade.
    auto& changer = object.AddComponent<convoy::UIColorChanger>();
    auto& uiFade = object.AddComponent<convoy::UIFade>();
    uiFade.SetColorChanger(&changer);
    uiFade.SetPanel(&panel);
    auto black = std::make_shared<convoy::ColorChangerSettingAsset>(
        engine::Color32{0, 0, 0, 0}, std::vector<convoy::ColorInfo>{{engine::Color32{0, 0, 0, 255}, 0.5f, 0.0f}});
    uiFade.SetFadeOutColorInfo(black);
    object.SetActive(true);
    EXPECT_FALSE(panel.raycastTarget()) << "the panel never catches touches";
    std::vector<convoy::UIFade::FadeState> ended;
    uiFade.EndEvent.Add([&](convoy::UIFade::FadeState s) { ended.push_back(s); });

    uiFade.StartFade();
    world.Step(4);
    EXPECT_EQ(changer.IsChanging(), false) << "nothing starts without a fade state";

    // SetFade() selects the sequence and puts the panel on its default colour, here alpha 0, but
    // does not play it. StartFade() must follow, and has no effect without a state.
    uiFade.SetFade(convoy::UIFade::FadeState::Out);
    EXPECT_EQ(panel.color().a, 0.0f) << "reset to the sequence's default colour";
    uiFade.StartFade();
    // The limit of 20 keeps a fade that never ends from hanging the test; the comparison below
    // then fails on the empty list.
    world.StepUntil([&] { return !ended.empty(); }, 20);
    EXPECT_EQ(ended, (std::vector<convoy::UIFade::FadeState>{convoy::UIFade::FadeState::Out}));
    // The ended state is passed to the event while State() goes back to None, so another fade
    // needs a new SetFade() first.
    EXPECT_EQ(uiFade.State(), convoy::UIFade::FadeState::None);
    EXPECT_EQ(panel.color(), engine::Color::black);
}
