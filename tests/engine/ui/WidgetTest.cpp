/*
 * Drives the slider, toggle, input field and text widgets the way a player would, and checks the
 * resulting value together with the callbacks that report it. Pointer and keyboard input goes
 * through engine::Input and needs a world.Step() before its effect can be checked. Setters called
 * from code act at once and are checked without a step. Callback arguments are collected in
 * vectors, where their order and any repeats can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestKit.h"
#include "support/TestWorld.h"

using engine::Vector2;

TEST(UiSliderTest, WholeNumbersRoundAndBoundsReclampWithOneNotificationPerChange) {
    testing_support::TestWorld world;
    auto& slider = engine::SceneObject::Create("Slider").AddComponent<engine::Slider>();
    std::vector<float> changes;
    slider.onValueChanged.Add([&](float v) { changes.push_back(v); });
    // The value starts at 0, which is also the lower bound, so neither this call nor the next
    // changes it and the loop begins with no change recorded.
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    struct Case {
        float set, value;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4. Rounding every half up
    // would give 3 for the first case. The last two inputs lie outside 0 to 10 and come back as
    // the nearest bound.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{3.6f, 4}, Case{-3, 0}, Case{12, 10}}) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << "set " << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{2, 4, 0, 10})) << "3.6 rounds to the value it already has";
    // The value stands at 10 here, so a maximum of 7 forces it down and adds the fifth entry to
    // changes. The silent set to 3 below must leave the count at five.
    slider.SetMaxValue(7);
    EXPECT_EQ(slider.value(), 7);
    EXPECT_EQ(changes.back(), 7) << "lowering the maximum re-clamps and notifies";
    slider.SetValueWithoutNotify(3);
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 3.0f / 7.0f);
}

TEST(UiSliderTest, PressOnTheTrackJumpsAndDraggingFollows) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    // Track from x = 100 to 300 at y = 500; the fill sits on it.
    auto& image = ui_test::MakeImage("Slider", canvas.transform(), {200, 500}, {200, 40});
    auto& slider = image.sceneObject().AddComponent<engine::Slider>();
    auto& fill = ui_test::MakeRect("Fill", image.transform(), {}, {});
    slider.SetFillRect(&fill);
    slider.SetMaxValue(100);
    slider.SetWholeNumbers(true);

    // The press is 150 units into a 200-unit track, 0.75 of the way along, so the value becomes 75
    // without any drag.
    engine::Input::PointerDown(0, {250, 500});
    world.Step();
    EXPECT_EQ(slider.value(), 75);
    EXPECT_EQ(fill.anchorMax().x, 0.75f) << "the fill reaches the value";
    // At y = 530 the pointer is above the track, which covers 480 to 520. A drag that began on the
    // slider carries on outside it and follows x alone: (140 - 100) / 200 gives 20.
    engine::Input::PointerMove(0, {140, 530});
    world.Step();
    EXPECT_EQ(slider.value(), 20);
    engine::Input::PointerMove(0, {900, 500});
    world.Step();
    EXPECT_EQ(slider.value(), 100) << "clamped past the end of the track";
    engine::Input::PointerUp(0, {900, 500});
    world.Step();
}

TEST(UiToggleTest, ClickFlipsAndNotifiesOnlyOnChange) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& image = ui_test::MakeImage("Toggle", canvas.transform(), {100, 100}, {60, 60});
    auto& toggle = image.sceneObject().AddComponent<engine::Toggle>();
    auto& check = ui_test::MakeImage("Check", image.transform(), {30, 30}, {40, 40});
    // The check mark covers 80 to 120 on the screen in both directions, so it lies over the tap at
    // (100, 100). With its raycast target off, the press goes to the toggle's own image.
    check.SetRaycastTarget(false);
    toggle.SetGraphic(&check);
    // Without a transition the alpha can be read as exactly 0 or 1 after a tap, with no fade to
    // wait for.
    toggle.toggleTransition = engine::Toggle::ToggleTransition::None;
    std::vector<bool> changes;
    toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });

    // The toggle starts on, so the first tap turns it off.
    ui_test::Tap(world, {100, 100});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(check.drawColor().a, 0.0f) << "the check mark hides while off";
    // It is already off, so this set must add nothing: changes ends up with one entry per tap.
    toggle.SetIsOn(false);
    ui_test::Tap(world, {100, 100});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(check.drawColor().a, 1.0f);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(UiInputFieldTest, IntegerEntryFiltersTypingAndEndsEditOnReturnOrPressElsewhere) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& image = ui_test::MakeImage("Field", canvas.transform(), {200, 200}, {200, 50});
    auto& field = image.sceneObject().AddComponent<engine::InputField>();
    auto& label = ui_test::MakeRect("Label", image.transform(), {100, 25}, {200, 50}).sceneObject().AddComponent<engine::Text>();
    field.SetTextComponent(&label);
    field.SetContentType(engine::InputField::ContentType::IntegerNumber);
    std::vector<std::string> ended, changed;
    field.onEndEdit.Add([&](std::string t) { ended.push_back(t); });
    field.onValueChanged.Add([&](std::string t) { changed.push_back(t); });

    // The content type filters text set from code as well as typing: the x is dropped, leaving
    // -45. The set also notifies, which the check on changed.front() at the end relies on.
    field.SetText("-4x5");
    EXPECT_EQ(field.text(), "-45");
    engine::Input::TypeText("7");
    world.Step();
    EXPECT_EQ(field.text(), "-45") << "typing does nothing until the field is pressed";

    ui_test::Tap(world, {200, 200});
    ASSERT_TRUE(field.isFocused());
    // The letter is dropped, and so is the minus, which is accepted at the front of the number but
    // not in the middle. The digits 1, 2 and 3 are appended.
    engine::Input::TypeText("12a-3");
    world.Step();
    EXPECT_EQ(field.text(), "-45123");
    // One string carries several key presses, handled in order: two backspaces cut -45123 to -451,
    // then the newline ends the edit and drops the focus.
    engine::Input::TypeText("\b\b\n");
    world.Step();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(label.text(), "-451");
    EXPECT_EQ(ended, (std::vector<std::string>{"-451"}));

    // Focusing again continues from the existing text, so typing 9 gives -4519. This time the edit
    // ends through a press outside the field, which reports the final text just as return does.
    ui_test::Tap(world, {200, 200});
    engine::Input::TypeText("9");
    world.Step();
    ui_test::Tap(world, {450, 800}); // on nothing
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-451", "-4519"}));
    EXPECT_EQ(changed.front(), "-45");
}

TEST(UiTextTest, BestFitPicksTheLargestSizeThatFits) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& text = ui_test::MakeRect("Label", canvas.transform(), {200, 200}, {120, 40})
                     .sceneObject()
                     .AddComponent<engine::Text>();
    text.SetText("STAGE 12");
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 4;
    text.resizeTextMaxSize = 80;
    // A result above the minimum of 4 shows that the search did not simply stop at its lower
    // limit. The height checks then bracket it: at most 40 at this size, more than 40 at the next.
    const int size = text.resolvedFontSize();
    EXPECT_GT(size, 4);
    const auto& layout = text.GetLayout();
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_LE(layout.height, 40.0f);
    EXPECT_GT(text.Measure(size + 1, 120).height, 40.0f) << "one size larger no longer fits";

    text.resizeTextForBestFit = false;
    text.SetFontSize(20);
    text.SetText("a few words that wrap");
    // Overflow lets wrapped text run past the 40-unit height, while the width still limits each
    // line to 120.
    text.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    EXPECT_GT(text.GetLayout().lines.size(), 1u);
    for (const auto& line : text.GetLayout().lines) EXPECT_LE(line.width, 120.0f) << line.text;
}
