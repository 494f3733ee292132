/*
 * Takes the pause overlay through one whole absence, from going away to the touch that resumes
 * play, with a clickable button lying beneath it. Changes go in through AppPause and Input, and a
 * world step runs before the overlay is checked again, because state moves on with the frame. The
 * click counter tells whether a touch leaked through to the button.
 */
#include <gtest/gtest.h>

#include "content/ui/PauseOverlay.h"
#include "engine/core/AppPause.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui/ButtonController.h"
#include "support/TestWorld.h"

using convoy::content::BuildPauseOverlay;
using engine::AppPause;
using engine::Input;

// Paused while away and until the first touch; that touch resumes play but never presses a
// button under the overlay, even when it is lifted after the overlay has gone.
TEST(PauseOverlayTest, ShowsWhilePausedAndKeepsTheResumingTouchFromTheButtonsUnderIt) {
    testing_support::TestWorld world;
    int clicks = 0;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& button = ui_test::MakeImage("Button", canvas.transform(), {270, 480}, {300, 300});
    button.sceneObject().AddComponent<convoy::ButtonController>().OnPointerClickAction = [&] { ++clicks; };
    auto& overlay = BuildPauseOverlay(nullptr);
    const engine::Transform* resume = overlay.transform().Find("Resume");
    ASSERT_NE(resume, nullptr);
    world.Step();
    EXPECT_FALSE(overlay.IsShown());

    AppPause::GoAway();
    world.Step();
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_FALSE(resume->sceneObject().activeSelf()) << "nothing to tap while away";
    AppPause::ComeBack();
    world.Step();
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_TRUE(resume->sceneObject().activeSelf()) << "back: tap to resume";

    Input::PointerDown(0, {270, 480});
    world.Step();
    EXPECT_EQ(AppPause::state(), AppPause::State::Running);
    EXPECT_FALSE(overlay.IsShown());
    // The overlay is already hidden when the finger lifts, so the release comes with nothing
    // covering the button.
    world.Step(2);
    Input::PointerUp(0, {270, 480});
    world.Step(2);
    EXPECT_EQ(clicks, 0) << "the resuming touch pressed the button under the overlay";

    // The same spot does click now, so the zero above was not caused by a button out of reach.
    ui_test::Tap(world, {270, 480});
    EXPECT_EQ(clicks, 1) << "after it, taps reach the game again";
}
