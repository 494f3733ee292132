/*
 * Plays short touches against TouchController at 0.1 s per frame and checks how it sorts them into
 * tap, flick and swipe. One test runs a table of press, move and lift; the other keeps the finger
 * down and reads the running swipe values before and after the start point is moved.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/input/TouchController.h"
#include "support/TestWorld.h"

namespace {

using convoy::TouchController;
using engine::Input;
using engine::Vector2;
using Type = TouchController::TouchType;

struct GestureCase {
    const char* name;
    Vector2 move;      // from the start, applied on the first held frame
    int heldFrames;    // frames of 0.1 s between down and up
    Type type;         // result right after the lift
    float angle;
    Vector2 range;
};

// Flick angles grow clockwise with right at 90, and the range holds the absolute distance per
// axis, so (-40, 0) gives 270 and (40, 0). The same 40 px move is a flick after two held frames
// (0.2 s) and stays a tap after four (0.4 s).
TEST(TouchControllerTest, ClassifiesFlicksByTimeAndDistance) {
    const GestureCase cases[] = {
        {"quick right", {40, 0}, 2, Type::Flick, 90, {40, 0}},
        {"quick down", {0, -40}, 2, Type::Flick, 180, {0, 40}},
        {"quick left", {-40, 0}, 2, Type::Flick, 270, {40, 0}},
        {"quick but short", {20, 20}, 2, Type::Tap, 0, {0, 0}},
        // Too slow for a flick: the held classification stays (40 is below the swipe range).
        {"slow right", {40, 0}, 4, Type::Tap, 0, {0, 0}},
        {"slow long", {0, 60}, 4, Type::Swipe, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world(0.1f);
        auto& touch = engine::SceneObject::Create("Touch").AddComponent<TouchController>();
        const Vector2 start{200, 300};
        Input::PointerDown(0, start);
        world.Step();
        EXPECT_EQ(touch.GetCurrentTouchType(), Type::Tap);
        Input::PointerMove(0, start + c.move);
        world.Step(c.heldFrames);
        // The frame of the press adds no time; only the held frames count.
        EXPECT_NEAR(touch.GetTouchTime(), 0.1f * static_cast<float>(c.heldFrames), 1e-4f);
        Input::PointerUp(0, start + c.move);
        world.Step();
        EXPECT_EQ(touch.GetTouchType(), c.type);
        EXPECT_NEAR(touch.GetFlickAngle(), c.angle, 1e-3f);
        EXPECT_EQ(touch.GetFlickRange(), c.range);
        // The next update clears the finished touch.
        world.Step();
        EXPECT_EQ(touch.GetTouchType(), Type::None);
        EXPECT_EQ(touch.GetTouchTime(), 0.0f);
    }
}

TEST(TouchControllerTest, SwipeRangeAndDirectionFollowTheHeldFinger) {
    testing_support::TestWorld world(0.1f);
    auto& touch = engine::SceneObject::Create("Touch").AddComponent<TouchController>();
    Input::PointerDown(0, {100, 100});
    world.Step();
    Input::PointerMove(0, {40, 170});
    world.Step();
    EXPECT_EQ(touch.GetCurrentTouchType(), Type::Swipe);
    EXPECT_EQ(touch.GetSwipeDirection(), Vector2(-60, 70));
    EXPECT_EQ(touch.GetSwipeRange(), Vector2(60, 70));
    // This moves the start to the finger's present position, so the next frame measures a
    // direction of zero although the finger is still down.
    touch.UpdateTouchStartPosition();
    world.Step();
    EXPECT_EQ(touch.GetSwipeDirection(), Vector2(0, 0));
}

} // namespace
