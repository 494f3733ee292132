/*
 * Simulated touches on two buttons check that the shared manager lets one button react at a time
 * and that no hold outlives its fingers. Each test builds a TestWorld, then the pair of buttons,
 * then feeds pointer events and steps the world so that a frame handles them. Results are read
 * from three places: the log for callbacks and their order, TouchCount for fingers, and
 * ActiveButton for who holds the manager. Most tests end with a tap on the other button, which
 * would log nothing if the manager were still held.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui/ButtonController.h"
#include "game/ui/ButtonManager.h"
#include "support/TestWorld.h"

using convoy::ButtonController;
using engine::Input;
using engine::SceneObject;

namespace {

// Two buttons side by side that write their callbacks into one log.
struct TwoButtons {
    convoy::ButtonManager* manager;
    ButtonController* a;
    ButtonController* b;
    // Entries are appended in call order with a trailing space, so comparing the whole string also
    // proves that no other callback ran.
    std::string log;

    // The same points place the buttons and aim the fingers. Centres 270 apart with a width of 200
    // leave a gap of 70, so one touch cannot hit both.
    static constexpr engine::Vector2 kA{135, 480};
    static constexpr engine::Vector2 kB{405, 480};

    TwoButtons() {
        manager = &SceneObject::Create("ButtonManager").AddComponent<convoy::ButtonManager>();
        auto& canvas = ui_test::MakeCanvas("Canvas");
        a = &Make("A", canvas.transform(), kA);
        b = &Make("B", canvas.transform(), kB);
    }

    ButtonController& Make(const std::string& name, engine::Transform& parent, engine::Vector2 at) {
        auto& image = ui_test::MakeImage(name, parent, at, {200, 200});
        auto& controller = image.sceneObject().AddComponent<ButtonController>();
        // The name is captured by copy because the parameter is gone when the callback runs. The
        // captured this ties the callbacks to this struct's address, so it must not be copied or
        // moved.
        controller.OnPointerDownAction = [this, name] { log += name + ".down "; };
        controller.OnPointerExitAction = [this, name] { log += name + ".exit "; };
        controller.OnPointerClickAction = [this, name] { log += name + ".click "; };
        return controller;
    }
};

} // namespace

TEST(ButtonControllerTest, OnlyTheFirstOfTwoHeldButtonsReactsAndItsReleaseFreesTheOther) {
    testing_support::TestWorld world;
    TwoButtons buttons;
    Input::PointerDown(0, TwoButtons::kA);
    world.Step();
    Input::PointerDown(1, TwoButtons::kB);
    world.Step();
    EXPECT_EQ(buttons.manager->ActiveButton(), buttons.a);
    EXPECT_EQ(buttons.b->TouchCount(), 1) << "counted, but without callbacks";
    // The ignored finger goes up first, while A is still held; the reverse order would not show
    // whether B's release wrongly clears A.
    Input::PointerUp(1, TwoButtons::kB);
    world.Step();
    EXPECT_EQ(buttons.manager->ActiveButton(), buttons.a) << "B's release does not free A";
    Input::PointerUp(0, TwoButtons::kA);
    world.Step();
    EXPECT_EQ(buttons.log, "A.down A.click ");
    EXPECT_EQ(buttons.manager->ActiveButton(), nullptr);
    EXPECT_EQ(buttons.a->TouchCount(), 0);
    EXPECT_EQ(buttons.b->TouchCount(), 0);

    buttons.log.clear();
    ui_test::Tap(world, TwoButtons::kB);
    EXPECT_EQ(buttons.log, "B.down B.click ") << "free again";
}

TEST(ButtonControllerTest, LeavingOrDisablingAHeldButtonRunsExitAndFreesTheManager) {
    struct Case {
        const char* name;
        void (*leave)(TwoButtons&);
    };
    const Case cases[] = {
        {"drag off",
         [](TwoButtons&) {
             // This point lies midway between the buttons in x and 420 away from their row in y,
             // so it is outside both.
             Input::PointerMove(0, {270, 900});
         }},
        {"EnableButton off", [](TwoButtons& b) { b.a->SetEnableButton(false); }},
        {"behaviour disabled", [](TwoButtons& b) { b.a->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        TwoButtons buttons;
        Input::PointerDown(0, TwoButtons::kA);
        world.Step();
        c.leave(buttons);
        world.Step();
        // Checked before the finger goes up, so the exit comes from the leaving itself and not
        // from the release.
        EXPECT_EQ(buttons.log, "A.down A.exit ");
        EXPECT_EQ(buttons.manager->ActiveButton(), nullptr);
        Input::PointerUp(0, {270, 900});
        world.Step();
        buttons.log.clear();
        ui_test::Tap(world, TwoButtons::kB);
        EXPECT_EQ(buttons.log, "B.down B.click ") << "the other button is not locked out";
    }
}

// Two fingers on a button that is then disabled: neither release reaches it any more, so
// the disable itself must let go of both, or every other button stays locked out.
TEST(ButtonControllerTest, DisablingAButtonHeldByTwoFingersFreesItWhole) {
    const std::pair<const char*, void (*)(ButtonController&)> cases[] = {
        {"EnableButton off", [](ButtonController& a) { a.SetEnableButton(false); }},
        {"behaviour disabled", [](ButtonController& a) { a.SetEnabled(false); }},
    };
    for (const auto& [name, disable] : cases) {
        SCOPED_TRACE(name);
        testing_support::TestWorld world;
        TwoButtons buttons;
        // An offset of 20 stays well inside the 200 wide button, so both fingers land on A.
        const engine::Vector2 second = TwoButtons::kA + engine::Vector2{20, 0};
        Input::PointerDown(0, TwoButtons::kA);
        world.Step();
        Input::PointerDown(1, second);
        world.Step();
        ASSERT_EQ(buttons.a->TouchCount(), 2);
        // No step follows before the checks: the exit, the count and the manager must all be
        // settled inside the disabling call. Two fingers still give one exit.
        disable(*buttons.a);
        EXPECT_EQ(buttons.log, "A.down A.exit ");
        EXPECT_EQ(buttons.a->TouchCount(), 0);
        EXPECT_EQ(buttons.manager->ActiveButton(), nullptr);
        Input::PointerUp(0, TwoButtons::kA);
        Input::PointerUp(1, second);
        world.Step();
        buttons.log.clear();
        ui_test::Tap(world, TwoButtons::kB);
        EXPECT_EQ(buttons.log, "B.down B.click ");
    }
}

TEST(ButtonControllerTest, ADisabledOrNonInterfaceButtonIgnoresPresses) {
    // Either switch alone must make IsButtonEnable false and keep a tap from being counted, not
    // just from being logged.
    for (const bool viaInterface : {false, true}) {
        testing_support::TestWorld world;
        TwoButtons buttons;
        if (viaInterface)
            buttons.a->SetEnableInterface(false);
        else
            buttons.a->SetEnableButton(false);
        EXPECT_FALSE(buttons.a->IsButtonEnable());
        ui_test::Tap(world, TwoButtons::kA);
        EXPECT_EQ(buttons.log, "");
        EXPECT_EQ(buttons.a->TouchCount(), 0);
        EXPECT_EQ(buttons.manager->ActiveButton(), nullptr);
    }
}

TEST(ButtonControllerTest, TwoFingersOnOneButtonPressItOnceAndLeaveNothingHeld) {
    testing_support::TestWorld world;
    TwoButtons buttons;
    const engine::Vector2 second = TwoButtons::kA + engine::Vector2{20, 0};
    Input::PointerDown(0, TwoButtons::kA);
    world.Step();
    Input::PointerDown(1, second);
    world.Step();
    EXPECT_EQ(buttons.a->TouchCount(), 2);
    EXPECT_EQ(buttons.log, "A.down ") << "one press, one down";
    Input::PointerUp(0, TwoButtons::kA);
    world.Step();
    Input::PointerUp(1, second);
    world.Step();
    // Searching backwards from position 0 is a prefix test. The next check looks for a second down
    // from index 1 on, so "A.down A.click " passes and "A.down A.click A.down " fails. What the
    // two releases log is otherwise left open.
    EXPECT_EQ(buttons.log.rfind("A.down ", 0), 0u);
    EXPECT_EQ(buttons.log.find("A.down", 1), std::string::npos) << buttons.log;
    // Whatever the releases ran, no count or hold may outlive the fingers.
    EXPECT_EQ(buttons.a->TouchCount(), 0);
    EXPECT_EQ(buttons.manager->ActiveButton(), nullptr);
    buttons.log.clear();
    ui_test::Tap(world, TwoButtons::kB);
    ui_test::Tap(world, TwoButtons::kA);
    EXPECT_EQ(buttons.log, "B.down B.click A.down A.click ");
}
