/*
 * Feeds mouse events to GameInput frame by frame and checks tap, slide and release. Each round
 * queues an event, runs world.Step and then calls InputUpdate, since the getters report what that
 * last update read.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/input/GameInput.h"
#include "support/TestWorld.h"

namespace {

using engine::Input;

TEST(GameInputTest, SlideStartsPastATenthOfAnInchAndEndsOnRelease) {
    testing_support::TestWorld world;
    Input::SetMousePresent(true); // else touches stand in for the mouse
    convoy::GameInput input;
    input.SetIsActive(true);
    Input::MouseMove({100, 100});
    Input::MouseButtonDown(0);
    world.Step();
    input.InputUpdate();
    EXPECT_TRUE(input.IsTapDown());
    EXPECT_EQ(input.TapDownPos(), engine::Vector3(100, 100, 0));

    Input::MouseMove({120, 100}); // 20 px at 96 dpi: about 0.21 inch
    world.Step();
    input.InputUpdate();
    engine::Vector3 slide;
    EXPECT_FALSE(input.GetSlide(slide)); // judged on last frame's positions
    world.Step();
    input.InputUpdate();
    EXPECT_TRUE(input.GetSlide(slide));
    EXPECT_NEAR(slide.x, 20.0f / 96.0f, 1e-5f);

    Input::MouseButtonUp(0);
    world.Step();
    input.InputUpdate();
    EXPECT_TRUE(input.IsTapUp());
    EXPECT_FALSE(input.GetSlide(slide));
    // The update that sees the release also resets both stored positions, so a caller that needs
    // them has to read them before it.
    EXPECT_EQ(input.TapPos(), engine::Vector3::zero);
    EXPECT_EQ(input.TapDownPos(), engine::Vector3::zero);

    input.SetIsActive(false);
    Input::MouseButtonDown(0);
    world.Step();
    input.InputUpdate();
    EXPECT_FALSE(input.IsTap());
    EXPECT_FALSE(input.IsTapDown());
}

} // namespace
