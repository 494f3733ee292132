#include <gtest/gtest.h>

#include "engine/core/AppPause.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

using engine::AppPause;
using engine::Input;
using engine::Time;
using State = AppPause::State;

// Away stops time; back, play waits for a touch that begins after the return: a finger
// already down when the game came back (a drag under way) does not start it.
TEST(AppPauseTest, BackPlayWaitsForATouchThatBeginsAfterTheReturn) {
    testing_support::TestWorld world;
    Time::SetTimeScale(0.75f);
    Input::PointerDown(0, {100, 100});
    world.Step();

    AppPause::GoAway();
    AppPause::GoAway(); // again while away: the game's own time scale is not lost
    EXPECT_EQ(AppPause::state(), State::Away);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(engine::Application::isFocused());
    world.Step();
    AppPause::ComeBack();
    EXPECT_EQ(AppPause::state(), State::WaitingForTouch);
    EXPECT_TRUE(engine::Application::isFocused());

    Input::PointerMove(0, {160, 100});
    world.Step(3);
    EXPECT_EQ(AppPause::state(), State::WaitingForTouch) << "the drag under way does not resume";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Input::PointerUp(0, {160, 100});
    world.Step();
    EXPECT_EQ(AppPause::state(), State::WaitingForTouch);

    Input::PointerDown(1, {200, 300});
    world.Step();
    EXPECT_EQ(AppPause::state(), State::Running);
    EXPECT_EQ(Time::timeScale(), 0.75f);
    world.Step();
    EXPECT_GT(Time::deltaTime(), 0.0f);
}

TEST(AppPauseTest, ComingBackWithoutGoingAwayChangesNothingAndAGameTimeScaleIsKept) {
    testing_support::TestWorld world;
    AppPause::ComeBack();
    EXPECT_EQ(AppPause::state(), State::Running);
    AppPause::GoAway();
    AppPause::ComeBack();
    Time::SetTimeScale(0.5f); // the game slows itself while paused
    Input::PointerDown(0, {10, 10});
    world.Step();
    EXPECT_EQ(AppPause::state(), State::Running);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}
