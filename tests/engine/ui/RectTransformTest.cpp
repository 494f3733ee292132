#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTestKit.h"
#include "support/TestWorld.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

TEST(RectTransformTest, AnchorsPivotAndOffsetsGiveTheRect) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    // A 400x200 parent whose bottom-left corner is at (100, 300) on the screen.
    auto& parent = ui_test::MakeRect("Parent", canvas.transform(), {300, 400}, {400, 200});

    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expectedOnCanvas; // x, y from the screen's bottom-left
        Vector2 offsetMin, offsetMax;
    };
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {250, 375, 100, 50},
         {-50, -25},
         {50, 25}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -60},
         {-10, -10},
         {110, 320, 360, 140},
         {10, 20},
         {-30, -40}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {50, 40},
         {-10, -20},
         {440, 440, 50, 40},
         {-60, -60},
         {-10, -20}},
        {"stretched across, pivot left",
         {0, 0.5f},
         {1, 0.5f},
         {0, 0.5f},
         {-20, 30},
         {5, 0},
         {105, 385, 380, 30},
         {5, -15},
         {-15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rt = ui_test::MakeRect(c.name, parent.transform(), {}, {});
        rt.SetAnchorMin(c.anchorMin);
        rt.SetAnchorMax(c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt.canvasRect(), c.expectedOnCanvas);
        EXPECT_EQ(rt.offsetMin(), c.offsetMin);
        EXPECT_EQ(rt.offsetMax(), c.offsetMax);
        // Writing the offsets back changes nothing.
        rt.SetOffsetMin(c.offsetMin);
        rt.SetOffsetMax(c.offsetMax);
        EXPECT_EQ(rt.canvasRect(), c.expectedOnCanvas);
        const auto corners = rt.GetWorldCorners(); // overlay world space is screen pixels
        EXPECT_EQ(Vector2(corners[0]), c.expectedOnCanvas.min());
        EXPECT_EQ(Vector2(corners[2]), c.expectedOnCanvas.max());
    }
}

TEST(RectTransformTest, KeepsAnchoredPositionWhenTheParentResizesAndAdoptsTransformMoves) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& parent = ui_test::MakeRect("Parent", canvas.transform(), {200, 200}, {200, 200});
    auto& child = ui_test::MakeRect("Child", parent.transform(), {}, {20, 20});
    child.SetAnchorMin({1, 1});
    child.SetAnchorMax({1, 1});
    child.SetAnchoredPosition({-10, -10});
    parent.SetSizeDelta({300, 300});
    EXPECT_EQ(child.anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(child.canvasRect().center(), Vector2(340, 340)) << "still 10 in from the grown corner";

    // Animation and game code move UI through the Transform; that move sticks.
    child.transform().SetLocalPosition({0, 0, 5});
    EXPECT_EQ(child.anchoredPosition(), Vector2(-150, -150));
    parent.SetSizeDelta({100, 100});
    world.Step(); // the per-frame pass brings transforms read directly up to date
    EXPECT_EQ(child.transform().localPosition(), Vector3(-100, -100, 5));
}

TEST(RectTransformTest, ReferenceResolutionScalerMapsAPortraitLayoutOntoTheScreen) {
    testing_support::TestWorld world;
    auto& object = engine::SceneObject::Create("Canvas");
    auto& canvas = object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::CanvasScaler>(); // 1080x1920 reference
    auto& full = engine::RectTransform::Of(engine::SceneObject::Create("Full", &object.transform()));
    full.Stretch();
    world.Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(canvas.rectTransform().rect().size(), Vector2(1080, 1920));
    const auto corners = full.GetWorldCorners();
    EXPECT_EQ(Vector2(corners[0]), Vector2(0, 0));
    EXPECT_EQ(Vector2(corners[2]), Vector2(540, 960));

    // A wider screen matched on width keeps the layout width, so the canvas gets taller.
    engine::Screen::SetResolution(1080, 1620);
    world.Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    EXPECT_EQ(full.rect().size(), Vector2(1080, 1620));

    engine::CanvasScaler scaler;
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(2160, 960, 96), 1.0f) << "log-space blend of 2 and 0.5";
    // The last blend is kept; each input it was worked out from still changes the answer.
    struct Ask {
        float width, height, match;
    };
    for (const Ask ask : {Ask{2160, 960, 0.5f}, Ask{1080, 960, 0.5f}, Ask{1080, 1920, 0.5f},
                          Ask{1080, 1920, 1.0f}, Ask{540, 1920, 1.0f}, Ask{540, 1920, 0.25f}}) {
        scaler.matchWidthOrHeight = ask.match;
        engine::CanvasScaler fresh;
        fresh.matchWidthOrHeight = ask.match;
        EXPECT_EQ(scaler.ComputeScaleFactor(ask.width, ask.height, 96),
                  fresh.ComputeScaleFactor(ask.width, ask.height, 96))
            << ask.width << "x" << ask.height << " match " << ask.match;
    }
}

TEST(RectTransformTest, AStretchedRectFollowsANewParentAndAParentThatLostItsObject) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& wide = ui_test::MakeRect("Wide", canvas.transform(), {300, 400}, {400, 200});
    auto& narrow = ui_test::MakeRect("Narrow", canvas.transform(), {300, 400}, {100, 50});
    auto& child = ui_test::MakeRect("Child", wide.transform(), {}, {});
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetSizeDelta({0, 0});
    EXPECT_EQ(child.rect().size(), Vector2(400, 200));
    // The parent's rectangle is remembered between calls; a new parent must replace it.
    child.transform().SetParent(&narrow.transform(), false);
    EXPECT_EQ(child.rect().size(), Vector2(100, 50));
    narrow.SetSizeDelta({120, 60});
    EXPECT_EQ(child.rect().size(), Vector2(120, 60));
    child.transform().SetParent(nullptr, false);
    EXPECT_EQ(child.rect().size(), Vector2(0, 0));
}

namespace {
// A rectangle stretched over `outer` less 10 units on every side.
RectTransform& InsetChild(RectTransform& outer) {
    auto& middle = ui_test::MakeRect("Middle", outer.transform(), {}, {-20, -20});
    middle.SetAnchorMin({0, 0});
    middle.SetAnchorMax({1, 1});
    middle.SetAnchoredPosition({0, 0});
    return middle;
}
} // namespace

// Queries reconcile the whole chain above a rectangle: a resize at the top and a move
// through the middle transform both reach the rectangle at the bottom.
TEST(RectTransformTest, AQueryReconcilesEveryRectangleAboveIt) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& outer = ui_test::MakeRect("Outer", canvas.transform(), {200, 200}, {200, 200});
    RectTransform& middle = InsetChild(outer);
    auto& leaf = ui_test::MakeRect("Leaf", middle.transform(), {}, {20, 20});
    leaf.SetAnchorMin({1, 1});
    leaf.SetAnchorMax({1, 1});
    leaf.SetAnchoredPosition({-10, -10});
    EXPECT_EQ(leaf.canvasRect(), Rect(270, 270, 20, 20));

    outer.SetSizeDelta({300, 300});
    middle.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(leaf.canvasRect(), Rect(330, 320, 20, 20));
    outer.SetSizeDelta({200, 200});
    EXPECT_EQ(leaf.canvasRect(), Rect(280, 270, 20, 20));
    EXPECT_EQ(middle.anchoredPosition(), Vector2(10, 0));
}

// A hit test measures against the rectangle as it is after the reconcile, so a resize far
// up the chain moves the edges of a stretched rectangle at the bottom.
TEST(RectTransformTest, AHitTestUsesTheRectangleAsResizedAboveIt) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& outer = ui_test::MakeRect("Outer", canvas.transform(), {200, 200}, {200, 200});
    RectTransform& middle = InsetChild(outer);
    auto& leaf = ui_test::MakeRect("Leaf", middle.transform(), {}, {0, 0});
    leaf.SetAnchorMin({0, 0});
    leaf.SetAnchorMax({1, 1});
    leaf.SetAnchoredPosition({0, 0});

    struct Case {
        Vector2 point;
        bool before, after; // leaf spans 110..290 at first, 60..340 once outer is 300 wide
    };
    const Case cases[] = {
        {{200, 200}, true, true},  {{100, 200}, false, true},  {{200, 330}, false, true},
        {{50, 200}, false, false}, {{345, 345}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leaf.ContainsScreenPoint(c.point, nullptr), c.before) << c.point.x << "," << c.point.y;
    outer.SetSizeDelta({300, 300});
    for (const Case& c : cases) {
        EXPECT_EQ(leaf.ContainsScreenPoint(c.point, nullptr), c.after) << c.point.x << "," << c.point.y;
        Vector2 local;
        ASSERT_TRUE(leaf.ScreenPointToLocalPoint(c.point, nullptr, local));
        EXPECT_EQ(leaf.rect().Contains(local), c.after);
    }
}

// The root canvas's pose is only written when it differs from what is there, so every way
// it can go stale must still be put right by the next frame.
TEST(RectTransformTest, ARootCanvasIsPlacedAgainAfterItsPoseOrItsHolderMoves) {
    testing_support::TestWorld world;
    auto& holder = engine::SceneObject::Create("Holder");
    holder.transform().SetPosition({7, 3, 0});
    auto& canvas = ui_test::MakeCanvas("Canvas");
    canvas.transform().SetParent(&holder.transform());
    auto expectPlaced = [&](const char* after) {
        const Vector3 center(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0);
        const Vector3 p = canvas.transform().position();
        EXPECT_NEAR(p.x, center.x, 1e-3f) << after;
        EXPECT_NEAR(p.y, center.y, 1e-3f) << after;
        EXPECT_NEAR(p.z, 0, 1e-3f) << after;
        EXPECT_NEAR(std::abs(canvas.transform().rotation().w), 1, 1e-5f) << after;
        EXPECT_NEAR(canvas.transform().lossyScale().x, 1, 1e-4f) << after;
        EXPECT_EQ(canvas.rectTransform().rect().size(),
                  Vector2(engine::Screen::width(), engine::Screen::height()))
            << after;
    };
    world.Step();
    expectPlaced("first frame");
    holder.transform().SetPosition({-40, 12, 5});
    holder.transform().SetRotation(engine::Quaternion::Euler(0, 0, 30));
    world.Step();
    expectPlaced("holder moved and turned");
    canvas.transform().SetLocalPosition({1, 2, 3});
    canvas.transform().SetLocalRotation(engine::Quaternion::Euler(10, 0, 0));
    canvas.transform().SetLocalScale({2, 2, 2});
    world.Step();
    expectPlaced("canvas itself moved");
    canvas.rectTransform().SetPivot({0, 0});
    canvas.rectTransform().SetSizeDelta({5, 5});
    world.Step();
    EXPECT_EQ(canvas.rectTransform().pivot(), Vector2(0.5f, 0.5f));
    expectPlaced("rect edited");
    engine::Screen::SetResolution(300, 500);
    world.Step();
    expectPlaced("screen resized");
}
