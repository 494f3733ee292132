/*
 * Feeds hand-made SDL events to the desktop input translator and checks the touches, pause state,
 * time scale, mute and quit flag that result. The touch tests pass events to Handle, then step the
 * world and read the static Input, so several events can fall into one step. Pause, focus, mute
 * and quit can be read straight after Handle.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/AppPause.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/desktop/DesktopInput.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Window events built by hand: no window or SDL initialisation is needed to translate them.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of the SDL_Event union, so the position must
    // go into the one that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
// Takes x and y as fractions of the window from its top left, where Mouse takes window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

class DesktopInputTest : public ::testing::Test {
protected:
    TestWorld world;
    DesktopInput input;
    void SetUp() override {
        DesktopInput::Configure();
        // A 270x480 point window on a 2x display: 540x960 pixels.
        input.SetSizes(270, 480, 540, 960);
    }
    // The mixer comes from a static Get() and not from the fixture, so it is reset after each
    // test, even one that failed.
    ~DesktopInputTest() override { AudioMixer::Get().Reset(); }
};

} // namespace

TEST_F(DesktopInputTest, MouseIsTheFirstFingerInPixelsFromTheBottomAndASecondFingerLeavesItAlone) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Points become pixels and y is flipped: x is 100 * 2 = 200, y is 960 - 400 * 2 = 160.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 160));

    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 400));
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(220, 160));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Fractions scale by the pixel size: x is 0.5 * 540 = 270, y is 960 - 0.25 * 960 = 720.
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(270, 720));

    input.Handle(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.25f));
    // Move and lift fall into one step and the lift wins: the finger is reported as Ended, still
    // counted for that step and gone after the next.
    input.Handle(Finger(SDL_FINGERUP, 77, 0.6f, 0.25f));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(220, 160));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    // Synthetic mouse events from a touch screen are not a second mouse finger.
    SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    input.Handle(fromTouch);
    world.Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(DesktopInputTest, LosingFocusLiftsEveryFingerAndPausesUntilFocusAndWindowAreBack) {
    // A scale other than 1 shows that resuming brings back the game's own value.
    Time::SetTimeScale(0.5f);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400));
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);

    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // The pause takes hold inside Handle, while the held touches are seen as Ended only after the
    // next step.
    EXPECT_TRUE(input.paused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(Application::isFocused());
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // The releases that arrive late, and presses while away, change nothing.
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 400));
    input.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400));
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // Focus returning to a minimised window is not enough to clear paused(); the restore has to
    // arrive too.
    input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(input.paused()) << "still minimised";
    input.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(input.paused());
    EXPECT_TRUE(Application::isFocused());
    world.Step();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "back, but play waits for a touch";
    EXPECT_EQ(engine::AppPause::state(), engine::AppPause::State::WaitingForTouch);

    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 400));
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the first touch resumes at the game's time scale";
}

TEST_F(DesktopInputTest, KeysQuitMuteAndAskForFullScreen) {
    // The full-screen request is returned to the caller, whereas mute and quit show up in
    // AudioMixer and Application.
    EXPECT_EQ(input.Handle(Key(SDLK_F11)), DesktopInput::Request::ToggleFullscreen);
    EXPECT_FALSE(AudioMixer::Get().mute());
    input.Handle(Key(SDLK_m));
    EXPECT_TRUE(AudioMixer::Get().mute());
    input.Handle(Key(SDLK_m));
    EXPECT_FALSE(AudioMixer::Get().mute());
    EXPECT_FALSE(Application::quitRequested());
    input.Handle(Key(SDLK_ESCAPE));
    EXPECT_TRUE(Application::quitRequested());
}
