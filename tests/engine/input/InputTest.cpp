/*
 * Drives Input, Screen and ScriptedInput through a TestWorld and checks what can be read from them
 * after each frame. Hand-fed tests send platform events such as PointerDown or MouseMove, call
 * world.Step(), and only then read touches and buttons, because an event shows up in a frame that
 * runs after it was fed. Scripted tests let ScriptedInput::Parse read the events from JSON and
 * Start set them going, and the same Step calls play them. Input and Screen are used through
 * static calls, so a test that touches them creates its own TestWorld first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "support/TestWorld.h"

using engine::Input;
using engine::Screen;
using engine::ScriptedInput;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// The phase's number is the index, so the names must keep TouchPhase's order, and a value past 4
// would read beyond the array.
std::string PhaseName(TouchPhase p) {
    const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(p)];
}

// "none" or the phase of touch 0.
std::string FirstTouch() { return Input::touchCount() == 0 ? "none" : PhaseName(Input::GetTouch(0).phase); }

} // namespace

TEST(InputTest, PhasesOverFrames) {
    testing_support::TestWorld world;
    struct Frame {
        const char* feed; // what the platform sends before the frame
        std::string phase;
        Vector2 position, delta;
    };
    const std::vector<Frame> frames = {
        {"down", "Began", {100, 200}, {0, 0}},
        {"", "Stationary", {100, 200}, {0, 0}},
        {"move", "Moved", {130, 190}, {30, -10}},
        {"", "Stationary", {130, 190}, {0, 0}},
        {"up", "Ended", {140, 190}, {10, 0}},
        {"", "none", {}, {}},
    };
    // Each row feeds at most one event, steps once and compares. The "up" row also moves: from
    // (130, 190) to (140, 190) gives a delta of (10, 0) in the very frame that reports Ended.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string feed = frames[i].feed;
        if (feed == "down") Input::PointerDown(7, {100, 200});
        if (feed == "move") Input::PointerMove(7, {130, 190});
        if (feed == "up") Input::PointerUp(7, {140, 190});
        world.Step();
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        ASSERT_EQ(FirstTouch(), frames[i].phase);
        if (Input::touchCount() == 0) continue;
        const engine::Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 0); // the platform's id 7 maps to the first free finger id
        EXPECT_EQ(t.position, frames[i].position);
        EXPECT_EQ(t.deltaPosition, frames[i].delta);
        // rawPosition keeps the point of the press, even after position has moved on.
        EXPECT_EQ(t.rawPosition, Vector2(100, 200));
    }
}

// Both events arrive before the first Step, so the release has to wait: frame 1 shows Began, frame
// 2 Ended at the release position, frame 3 nothing. Without that delay a quick tap would lose a
// phase. The 1 is a pointer id in the first two calls and a button number in the next two.
TEST(InputTest, PressAndReleaseBeforeOneFrameStillShowBothPhases) {
    testing_support::TestWorld world;
    Input::PointerDown(1, {10, 10});
    Input::PointerUp(1, {12, 10});
    Input::MouseButtonDown(1);
    Input::MouseButtonUp(1);
    world.Step();
    EXPECT_EQ(FirstTouch(), "Began");
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    world.Step();
    EXPECT_EQ(FirstTouch(), "Ended");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    world.Step();
    EXPECT_EQ(FirstTouch(), "none");
}

TEST(InputTest, FingerIdsAndMultiTouch) {
    testing_support::TestWorld world;
    Input::PointerDown(50, {0, 0});
    world.Step();
    Input::PointerDown(60, {5, 5});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::PointerUp(50, {0, 0});
    // The first step reports pointer 50 as Ended and the second drops it, which frees finger id 0
    // for pointer 70.
    world.Step();
    world.Step();
    // The first finger's id is free again; the remaining finger is now listed first.
    Input::PointerDown(70, {9, 9});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Input::SetMultiTouchEnabled(false);
    Input::PointerDown(80, {1, 1});
    world.Step();
    EXPECT_EQ(Input::touchCount(), 2) << "a further finger is ignored while multi-touch is off";

    // The capture must exist before the bad call to see its message. Only two touches are listed,
    // so index 5 yields a touch with finger id 0 and a logged error.
    engine::LogCapture log;
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
}

TEST(InputTest, QuickSecondTapCountsTwo) {
    testing_support::TestWorld world;
    Input::PointerDown(0, {100, 100});
    world.Step();
    Input::PointerUp(0, {100, 100});
    world.Step(2);
    // This press lands (3, 1) pixels from the first, so a repeated tap need not hit the same point
    // to count.
    Input::PointerDown(0, {103, 101});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Input::PointerUp(0, {103, 101});
    world.Step(60); // a second later the next tap starts over
    // The position equals that of the second tap, so only the elapsed time can reset the count to
    // 1.
    Input::PointerDown(0, {103, 101});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST(InputTest, MouseAndTouchStandInForEachOther) {
    testing_support::TestWorld world;
    // Phones: the first touch is also mouse button 0.
    Input::PointerDown(3, {40, 50});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(40, 50));
    Input::PointerUp(3, {45, 50});
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // Desktop: the left button is a touch.
    Input::SetMousePresent(true);
    Input::SetMouseActsAsTouch(true);
    // The button calls carry no position, so the mouse is moved first. The press is then reported
    // at (200, 300) and the release at the last point moved to, (210, 300).
    Input::MouseMove({200, 300});
    Input::MouseButtonDown(0);
    // This frame also drops the phone touch that ended in the previous one, so touch 0 is now the
    // mouse's.
    world.Step();
    ASSERT_EQ(FirstTouch(), "Began");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 300));
    Input::MouseMove({210, 300});
    world.Step();
    EXPECT_EQ(FirstTouch(), "Moved");
    Input::MouseButtonUp(0);
    world.Step();
    EXPECT_EQ(FirstTouch(), "Ended");
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(210, 300));
}

TEST(InputTest, EngineResetForgetsHeldPointersAndScreen) {
    {
        // The inner block ends this world while its pointer is still down, before the second one
        // is created. Neither the held touch nor the 1080 by 1920 size may carry over.
        testing_support::TestWorld world;
        Screen::SetResolution(1080, 1920);
        Input::PointerDown(0, {1, 1});
        world.Step();
        ASSERT_EQ(Input::touchCount(), 1);
    }
    testing_support::TestWorld world;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

TEST(ScreenTest, DefaultsAndPlatformSettings) {
    testing_support::TestWorld world;
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 0, 540, 960));
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Input::deviceOrientation(), engine::DeviceOrientation::Unknown);
    Screen::SetDpi(0);
    EXPECT_EQ(Screen::dpi(), 96.0f) << "unknown dpi is never 0";
    Screen::SetSafeArea({0, 40, 540, 880});
    // A new resolution replaces the safe area set just above with the full screen, and being wider
    // than tall makes it landscape. FromTopLeft uses the new height too: 540 - 40 = 500.
    Screen::SetResolution(960, 540);
    EXPECT_EQ(Screen::safeArea(), engine::Rect(0, 0, 960, 540));
    EXPECT_EQ(Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::currentResolution().width, 960);
    EXPECT_EQ(Screen::FromTopLeft({10, 40}), Vector2(10, 500));
}

TEST(ScriptedInputTest, ReplaysByTimeAndFrameInTopLeftPixels) {
    testing_support::TestWorld world(0.25f);
    ScriptedInput script;
    std::string error;
    // One script may mix "t" in seconds with "frame" numbers. Without an "origin", y runs down
    // from the top, so at a height of 960 a y of 800 becomes 160 and 700 becomes 260.
    ASSERT_TRUE(ScriptedInput::Parse(R"([
        {"t": 0.5, "type": "down", "x": 270, "y": 800},
        {"t": 0.75, "type": "move", "x": 300, "y": 800},
        {"frame": 5, "type": "up", "x": 300, "y": 700}
    ])",
                                     script, &error))
        << error;
    script.Start();
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        world.Step();
        seen.push_back(FirstTouch());
        if (seen.back() == "Began") {
            EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 160));
        }
        if (seen.back() == "Ended") {
            EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 260));
        }
    }
    // Frames at t = 0.25, 0.5, 0.75, 1.0, 1.25 (frame 5), 1.5.
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "Began", "Moved", "Stationary", "Ended", "none"}));
    EXPECT_TRUE(script.finished());
}

TEST(ScriptedInputTest, BottomLeftOriginIsTakenAsIs) {
    testing_support::TestWorld world;
    ScriptedInput script;
    std::string error;
    // The object form can name its origin. Here y stays 20, where the top-left reading would give
    // 960 - 20 = 940.
    ASSERT_TRUE(ScriptedInput::Parse(R"({"origin": "bottom-left",
        "events": [{"frame": 1, "type": "down", "x": 10, "y": 20, "id": 2}]})",
                                     script, &error))
        << error;
    script.Start();
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
}

TEST(ScriptedInputTest, FedListenerSeesEachEventInTheFrameItTakesEffect) {
    testing_support::TestWorld world(0.25f);
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(R"([
        {"t": 0.5, "type": "down", "x": 1, "y": 2},
        {"t": 0.5, "type": "move", "x": 3, "y": 4},
        {"frame": 4, "type": "cancel"}
    ])",
                                     script, &error))
        << error;
    using T = ScriptedInput::Type;
    std::vector<std::pair<long long, T>> fed;
    // Set before Start so that no event is missed. Reading frameCount inside the callback ties an
    // event to its frame: t = 0.5 at 0.25 per step is frame 2, where down and move arrive in
    // script order.
    script.SetFedListener(
        [&](const ScriptedInput::Event& e) { fed.emplace_back(engine::Time::frameCount(), e.type); });
    script.Start();
    for (int i = 0; i < 5; ++i)
        world.Step();
    EXPECT_EQ(fed, (std::vector<std::pair<long long, T>>{{2, T::Down}, {2, T::Move}, {4, T::Cancel}}));
}

TEST(ScriptedInputTest, BadScriptsNameTheEntry) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Entries count from 0. Parse tracks which pointers are down from entry to entry, taking id 0
    // when none is given, so it can reject an "up" without a "down" or a second "down". 91.5e39 is
    // valid JSON but above the float limit of about 3.4e38.
    const Case cases[] = {
        {"[{\"t\": 1, \"type\": \"down\", \"x\": 1", "input script: not valid JSON"},
        {R"([{"t": 1, "type": "tap", "x": 1, "y": 1}])", "events[0]: unknown type \"tap\""},
        {R"([{"t": 1, "type": "down", "x": 1}])", "events[0]: \"down\" needs \"y\""},
        {R"([{"type": "down", "x": 1, "y": 1}])", "events[0]: needs exactly one of \"t\""},
        {R"([{"t": 1, "frame": 3, "type": "down", "x": 1, "y": 1}])", "events[0]: needs exactly one of"},
        {R"([{"t": 1, "type": "down", "x": 1, "y": 1, "pos": 3}])", "events[0]: unknown member \"pos\""},
        {R"([{"t": 1, "type": "down", "x": 1, "y": 1}, {"t": 0.5, "type": "up", "x": 1, "y": 1}])",
         "events[1]: goes back in time"},
        {R"([{"t": 1, "type": "up", "x": 1, "y": 1}])", "events[0]: \"up\" for pointer 0, which is not down"},
        {R"([{"t": 1, "type": "down", "x": 1, "y": 1}, {"t": 2, "type": "down", "x": 1, "y": 1}])",
         "events[1]: \"down\" for pointer 0, which is already down"},
        {R"({"origin": "centre", "events": []})", "\"origin\" must be"},
        // Beyond what a float holds: the position would be infinite.
        {R"([{"t": 1, "type": "down", "x": 91.5e39, "y": 1}])",
         "events[0]: \"x\" must be a number of pixels"},
        {R"([{"t": 1, "type": "down", "x": 1, "y": -1e300}])", "events[0]: \"y\" must be a number of pixels"},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(c.json, script, &error)) << c.json;
        // The expected text only has to occur somewhere in the message, so a row may hold just a
        // part of it.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}
