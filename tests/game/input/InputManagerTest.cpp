/*
 * Drives InputManager with raw pointer events and checks the touch state, the positions in its one
 * info record and the event raised on each frame. Fixture subscribes to the three events and logs
 * them, and RunFrames plays a table of frames against the manager. The manager updates inside
 * world.Step, so events are fed before the step and results are read after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "game/input/InputManager.h"
#include "support/TestWorld.h"

namespace {

using convoy::InputManager;
using engine::Input;
using engine::Vector2;
using State = InputManager::TouchState;

// Members are built in declaration order, so the world exists before the manager's object is
// created. The handlers capture this, so a Fixture must stay where it was constructed.
struct Fixture {
    testing_support::TestWorld world;
    InputManager& manager = engine::SceneObject::Create("Input").AddComponent<InputManager>();
    std::vector<State> raised;
    std::vector<const InputManager::TouchInfo*> records;
    Fixture() {
        manager.Begin.Add([this](const InputManager::TouchInfoPtr& i) { Note(State::Begin, i); });
        manager.Middle.Add([this](const InputManager::TouchInfoPtr& i) { Note(State::Middle, i); });
        manager.End.Add([this](const InputManager::TouchInfoPtr& i) { Note(State::End, i); });
    }
    void Note(State s, const InputManager::TouchInfoPtr& info) {
        raised.push_back(s);
        records.push_back(info.get());
    }
};

struct FrameCase {
    std::function<void()> feed; // pointer events before the frame
    State state;
    Vector2 point, delta, direction;
};

void RunFrames(Fixture& f, const std::vector<FrameCase>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        // Clearing here ties the raised list to one frame, while records keeps growing so that a
        // test can compare addresses over a whole touch.
        f.raised.clear();
        if (frames[i].feed) frames[i].feed();
        f.world.Step();
        const auto& info = *f.manager.Info();
        EXPECT_EQ(f.manager.CurrentTouchState(), frames[i].state);
        EXPECT_EQ(info.ScreenPoint(), frames[i].point);
        EXPECT_EQ(info.DeltaScreenPoint(), frames[i].delta);
        EXPECT_EQ(info.Direction(), frames[i].direction);
        if (frames[i].state == State::None) {
            EXPECT_TRUE(f.raised.empty());
        } else {
            ASSERT_EQ(f.raised.size(), 1u);
            EXPECT_EQ(f.raised[0], frames[i].state);
        }
    }
}

// Direction keeps the last movement: in the fourth frame the delta is back to zero but the
// direction is still (30, 0), and only the None frame clears it.
TEST(InputManagerTest, OneTouchRunsBeginMiddleEndThenNone) {
    Fixture f;
    RunFrames(f, {
                     {nullptr, State::None, {}, {}, {}},
                     {[] { Input::PointerDown(0, {100, 200}); }, State::Begin, {100, 200}, {0, 0}, {0, 0}},
                     {[] { Input::PointerMove(0, {130, 200}); }, State::Middle, {130, 200}, {30, 0}, {30, 0}},
                     {nullptr, State::Middle, {130, 200}, {0, 0}, {30, 0}},
                     {[] { Input::PointerUp(0, {130, 200}); }, State::End, {130, 200}, {0, 0}, {30, 0}},
                     {nullptr, State::None, {0, 0}, {0, 0}, {0, 0}},
                 });
    // Every subscriber gets the manager's one record.
    for (const auto* record : f.records) EXPECT_EQ(record, f.manager.Info().get());
}

// Finger 1 moves to (450, 600), yet the point stays at finger 0's (100, 200).
TEST(InputManagerTest, SecondFingerIsIgnoredAndCancelEndsTheTouch) {
    Fixture f;
    RunFrames(f, {
                     {[] { Input::PointerDown(0, {100, 200}); }, State::Begin, {100, 200}, {0, 0}, {0, 0}},
                     {[] { Input::PointerDown(1, {400, 500}); }, State::Middle, {100, 200}, {0, 0}, {0, 0}},
                     {[] { Input::PointerMove(1, {450, 600}); }, State::Middle, {100, 200}, {0, 0}, {0, 0}},
                     {[] { Input::PointerCancel(0); }, State::End, {100, 200}, {0, 0}, {0, 0}},
                 });
}

TEST(InputManagerTest, ViewportPointIsScreenPointOverScreenSize) {
    Fixture f;
    engine::Screen::SetResolution(1080, 1920);
    Input::PointerDown(0, {540, 960});
    f.world.Step();
    Input::PointerMove(0, {648, 960});
    f.world.Step();
    // 648 / 1080 = 0.6 and 960 / 1920 = 0.5; the move of 108 px gives 108 / 1080 = 0.1.
    EXPECT_EQ(f.manager.Info()->ViewportPoint(), Vector2(0.6f, 0.5f));
    EXPECT_EQ(f.manager.Info()->DeltaViewportPoint(), Vector2(0.1f, 0.0f));
}

} // namespace
