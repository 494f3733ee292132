/*
 * Checks the debug menu without loading a game scene: a local fixture assembles a menu on a test
 * canvas, and each test calls its Add and Begin methods and then inspects the objects they made.
 * New elements go under the menu's current parent, which the layout-group calls move down and up.
 * Bound elements read a getter, show the value in a widget and report it through a setter, so the
 * tests count setter calls as well as checking values. Each test creates its world before the
 * menu, because the menu's objects are made inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/debug/DebugMenuContent.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestKit.h"
#include "game/debug/DebugMenu.h"
#include "support/TestWorld.h"

using convoy::DebugMenu;
using convoy::DebugParam;
using engine::SceneObject;

namespace {

// The menu over the game's own element templates.
struct Menu {
    // The object stays inactive while the component is added and its three fields are filled, and
    // is activated last. Activation therefore meets a menu whose parameters, background and top
    // transform are already assigned.
    Menu() {
        auto& object = SceneObject::Create("DebugMenu", &canvas.transform());
        object.SetActive(false);
        menu = &object.AddComponent<DebugMenu>();
        menu->m_DebugParam = convoy::content::MakeDebugParam();
        menu->m_BgCanvasGroup = &background;
        menu->m_TopTransform = &top;
        object.SetActive(true);
    }
    // Members are initialised in declaration order, so the canvas has to come before the two
    // objects created under it. All of them exist by the time the constructor body takes their
    // addresses.
    engine::Canvas& canvas = ui_test::MakeCanvas("Canvas");
    engine::CanvasGroup& background = SceneObject::Create("Background", &canvas.transform()).AddComponent<engine::CanvasGroup>();
    engine::Transform& top = engine::RectTransform::Of(SceneObject::Create("Top", &canvas.transform())).transform();
    DebugMenu* menu = nullptr;
};

} // namespace

// The current parent behaves like a stack: each Begin call pushes the new group and each
// EndLayoutGroup goes back to the one around it.
TEST(DebugMenuTest, GroupsNestAndEndingAtTheTopOnlyWarns) {
    testing_support::TestWorld world;
    Menu m;
    EXPECT_EQ(m.menu->CurrParent(), &m.top);
    auto* row = m.menu->BeginHorizontalLayoutGroup();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform().parent(), &m.top);
    EXPECT_EQ(m.menu->CurrParent(), &row->transform());
    auto* grid = m.menu->BeginGridLayoutGroup();
    ASSERT_NE(grid, nullptr);
    // Two groups are open here, so the button must land in the grid, the innermost one, and not in
    // the row or at the top.
    auto* button = m.menu->AddButton("In the grid", [] {});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform().parent(), &grid->transform());

    // Two groups were opened, so two ends reach the top without a warning. The third has nothing
    // to close: it logs once and leaves the parent at the top, so later elements still have
    // somewhere to go.
    m.menu->EndLayoutGroup();
    m.menu->EndLayoutGroup();
    EXPECT_EQ(m.menu->CurrParent(), &m.top);
    EXPECT_EQ(world.log().Count("これ以上階層を上がれません."), 0);
    m.menu->EndLayoutGroup();
    EXPECT_EQ(world.log().Count("これ以上階層を上がれません."), 1);
    EXPECT_EQ(m.menu->CurrParent(), &m.top);
}

TEST(DebugMenuTest, ToggleOpenShowsTheBackgroundAndBlocksTouchesOnlyWhileOpen) {
    testing_support::TestWorld world;
    Menu m;
    // The third pass reopens the menu, which shows that closing leaves nothing behind that would
    // keep the background hidden or let touches through.
    for (bool open : {true, false, true}) {
        EXPECT_EQ(m.menu->ToggleOpen(), open);
        EXPECT_EQ(m.background.alpha(), open ? 1.0f : 0.0f);
        EXPECT_EQ(m.background.blocksRaycasts(), open);
    }
}

TEST(DebugParamTest, ATypeOutsideTheTableIsAnErrorAndCreatesNothing) {
    testing_support::TestWorld world;
    Menu m;
    // Taken before the two bad calls, whose indices lie on either side of the table. An equal
    // count afterwards proves that the failed calls left no half-made object under the current
    // parent.
    const int before = m.top.childCount();
    EXPECT_EQ(m.menu->CreateUI<engine::Component>(static_cast<DebugParam::UIType>(9)), nullptr);
    EXPECT_TRUE(world.log().Contains("無効な番号です。UIType[9]"));
    EXPECT_EQ(m.menu->CreateUI<engine::Component>(static_cast<DebugParam::UIType>(-1)), nullptr);
    EXPECT_TRUE(world.log().Contains("無効な番号です。UIType[-1]"));
    EXPECT_EQ(m.top.childCount(), before);

    // Every listed type makes the component its type names.
    EXPECT_NE(m.menu->AddSpace(), nullptr);
    EXPECT_NE(m.menu->AddToggle("t", {}, {}), nullptr);
    EXPECT_NE(m.menu->AddIntSlider("i", {}, {}, 0, 3), nullptr);
    EXPECT_NE(m.menu->AddFloatSlider("f", {}, {}, 0, 1), nullptr);
    EXPECT_NE(m.menu->BeginVerticalLayoutGroup(), nullptr);
}

TEST(DebugElementTest, BoundValuesPassThroughTheSetterOnceAtInitThenOnlyOnChangeUnlessForced) {
    // Each element bound to an int source; the setter records what reaches it.
    struct Element {
        const char* name;
        // Builds the element bound to `source`, recording into `seen`; returns its updater.
        convoy::IDebugValueUpdatable* (*make)(DebugMenu&, int& source, std::vector<int>& seen);
    };
    // The outer lambdas capture nothing, so they convert to the plain function pointer in the
    // struct. The inner ones hold references to the loop's source and vector, which the caller
    // must keep alive while it updates the element.
    const Element elements[] = {
        {"toggle",
         [](DebugMenu& menu, int& source, std::vector<int>& seen) -> convoy::IDebugValueUpdatable* {
             // The bool is stored as 0 or 1. The source only takes those two values, so one
             // expected list fits the toggle and both sliders, whose range of 0 to 5 includes
             // them.
             return menu.AddToggle("T", [&source] { return source != 0; }, [&seen](bool v) { seen.push_back(v); });
         }},
        {"int slider",
         [](DebugMenu& menu, int& source, std::vector<int>& seen) -> convoy::IDebugValueUpdatable* {
             return menu.AddIntSlider("I", [&source] { return source; }, [&seen](int v) { seen.push_back(v); }, 0, 5);
         }},
        {"float slider",
         [](DebugMenu& menu, int& source, std::vector<int>& seen) -> convoy::IDebugValueUpdatable* {
             return menu.AddFloatSlider("F", [&source] { return static_cast<float>(source); },
                                        [&seen](float v) { seen.push_back(static_cast<int>(v)); }, 0, 5);
         }},
    };
    // Every element gets its own world, menu and record, so no setter call can carry over from the
    // previous one.
    for (const Element& e : elements) {
        SCOPED_TRACE(e.name);
        testing_support::TestWorld world;
        Menu m;
        int source = 1;
        std::vector<int> seen;
        convoy::IDebugValueUpdatable* element = e.make(*m.menu, source, seen);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(seen, std::vector<int>({1})) << "Init passes the current value once";
        element->UpdateValue(false);
        EXPECT_EQ(seen.size(), 1u) << "unchanged, not forced: nothing";
        element->UpdateValue(true);
        EXPECT_EQ(seen, std::vector<int>({1, 1})) << "forced: once more";
        // The record has grown from {1} to {1, 1} and gains a single 0 here. If both the widget's
        // change event and the update itself called the setter, it would end as {1, 1, 0, 0}.
        source = 0;
        element->UpdateValue(false);
        EXPECT_EQ(seen, std::vector<int>({1, 1, 0})) << "changed: once, through the widget";
    }
}

TEST(DebugElementTest, SlidersShowTitleAndValueAndTakeTypedNumbers) {
    testing_support::TestWorld world;
    Menu m;
    int level = 2;
    float speed = 0.25f;
    std::vector<int> levels;
    // The setter writes the value back as well as recording it, so later edits show up in the
    // variable the getter reads. Starting at 2 in a range of 1 to 5 also means that a stray call
    // while the bounds are set would add an entry before the 2.
    auto* ints = m.menu->AddIntSlider("PlayerLevel", [&] { return level; }, [&](int v) { levels.push_back(level = v); }, 1, 5);
    auto* floats = m.menu->AddFloatSlider("Speed", [&] { return speed; }, [&](float v) { speed = v; }, 0, 2);
    ASSERT_TRUE(ints && floats);
    EXPECT_EQ(ints->m_Text->text(), "PlayerLevel: 2");
    EXPECT_EQ(levels, std::vector<int>({2})) << "the bounds passed nothing through the setter before the value";
    EXPECT_EQ(floats->m_Text->text(), "Speed: 0.25");
    EXPECT_TRUE(ints->Slider()->wholeNumbers());
    EXPECT_EQ(ints->Slider()->minValue(), 1.0f);
    EXPECT_EQ(ints->Slider()->maxValue(), 5.0f);

    struct Typed {
        const char* text;
        int level;
    };
    // The rows share one slider, so their order matters: a rejected text must keep the value left
    // by the row before it. The first three are refused and stay at 2, "4" is taken, " 3 " is
    // accepted despite its spaces, and "9" is clamped to the maximum of 5.
    for (const Typed t : {Typed{"3.5", 2}, Typed{"abc", 2}, Typed{"", 2}, Typed{"4", 4}, Typed{" 3 ", 3}, Typed{"9", 5}}) {
        SCOPED_TRACE(t.text);
        ints->OnEndEdit(t.text);
        EXPECT_EQ(level, t.level);
        EXPECT_EQ(ints->m_Text->text(), "PlayerLevel: " + std::to_string(t.level));
    }
    floats->OnEndEdit("1.5");
    EXPECT_EQ(speed, 1.5f);
    EXPECT_EQ(floats->m_Text->text(), "Speed: 1.5");
    // Dropping the comma would read as 15, beyond the range, so a speed still at 1.5 rules that
    // reading out too.
    floats->OnEndEdit("1,5");
    EXPECT_EQ(speed, 1.5f) << "not a number in the invariant culture";
}

TEST(DebugElementTest, ToggleTintsItsImageAndButtonRunsItsCallback) {
    testing_support::TestWorld world;
    Menu m;
    bool on = false;
    auto* toggle = m.menu->AddToggle("Hide", [&] { return on; }, [&](bool v) { on = v; });
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->m_Text->text(), "Hide");
    EXPECT_EQ(toggle->m_Image->color(), toggle->m_OffColor);
    EXPECT_FALSE(toggle->Toggle()->isOn());
    // Changing the widget itself follows the path of a user's tap: the setter must receive the
    // value and the image must change colour, with no UpdateValue call.
    toggle->Toggle()->SetIsOn(true);
    EXPECT_TRUE(on);
    EXPECT_EQ(toggle->m_Image->color(), toggle->m_OnColor);

    int clicks = 0;
    auto* button = m.menu->AddButton("Press", [&] { ++clicks; });
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_Text->text(), "Press");
    // The event is raised directly, so no layout or touch position is involved. A count of exactly
    // 1 also shows that adding the button did not run the callback.
    button->Button()->onClick.Raise();
    EXPECT_EQ(clicks, 1);
}
