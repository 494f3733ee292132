/*
 * Checks how layout elements are merged into sizes and how the layout groups turn those sizes into
 * child rectangles. Most tests build a canvas with a group and children of known preferred size,
 * step one frame and compare positions measured from the canvas's bottom-left corner. Later tests
 * change a preferred size while a group, object or canvas is switched off, then step again to see
 * who follows the change. Direct size queries and the forced rebuild need no frame step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiTestKit.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/TestWorld.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

namespace {
// Makes a child that starts at 10x10 and states its wishes through a layout element. A child still
// at 10x10 after a frame has not been sized by a group. A flexible width of -1 means no opinion.
RectTransform& Child(RectTransform& parent, const char* name, float preferredW, float preferredH,
                     float flexibleW = -1) {
    auto& rt = ui_test::MakeRect(name, parent.transform(), {}, {10, 10});
    auto& e = rt.sceneObject().AddComponent<engine::LayoutElement>();
    e.preferredWidthValue = preferredW;
    e.preferredHeightValue = preferredH;
    e.flexibleWidthValue = flexibleW;
    return rt;
}
} // namespace

// Each size is merged on its own over the object's live elements: the highest priority with
// an opinion wins, ties take the largest, and preferred never falls below min.
TEST(LayoutGroupTest, SizesMergeEachPropertyByItsOwnPriority) {
    // A negative value means no opinion, so it lets a lower priority decide. In the third row
    // priority 2 gives only a preferred size, 20, which beats 30, while min 10 and flexible 2
    // still come from priority 1.
    struct Element {
        int priority;
        float min, preferred, flexible;
        bool enabled = true;
    };
    struct Case {
        const char* name;
        std::vector<Element> elements;
        float min, preferred, flexible;
    };
    const Case cases[] = {
        {"none", {}, 0, 0, 0},
        {"one, no flexible opinion", {{1, 10, 30, -1}}, 10, 30, 0},
        {"each property its own winner", {{1, 10, 30, 2}, {2, -1, 20, -1}}, 10, 20, 2},
        {"ties take the largest", {{1, 10, 30, 1}, {1, 15, 5, 3}}, 15, 30, 3},
        {"preferred lifted to min", {{2, -1, 5, -1}, {1, 40, -1, -1}}, 40, 40, 0},
        {"disabled element left out", {{1, 10, 20, 1}, {5, 50, 60, 4, false}}, 10, 20, 1},
    };
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    for (const Case& c : cases) {
        for (int axis = 0; axis < 2; ++axis) {
            SCOPED_TRACE(std::string(c.name) + (axis == 0 ? " (width)" : " (height)"));
            // A new object for each case and axis, because elements added for an earlier one would
            // join the merge.
            auto& rt = ui_test::MakeRect(c.name, canvas.transform(), {}, {10, 10});
            for (const Element& e : c.elements) {
                auto& le = rt.sceneObject().AddComponent<engine::LayoutElement>();
                le.priority = e.priority;
                // The other axis holds values that would win if it were read instead.
                (axis == 0 ? le.minWidthValue : le.minHeightValue) = e.min;
                (axis == 0 ? le.preferredWidthValue : le.preferredHeightValue) = e.preferred;
                (axis == 0 ? le.flexibleWidthValue : le.flexibleHeightValue) = e.flexible;
                (axis == 0 ? le.minHeightValue : le.minWidthValue) = 99;
                (axis == 0 ? le.preferredHeightValue : le.preferredWidthValue) = 99;
                (axis == 0 ? le.flexibleHeightValue : le.flexibleWidthValue) = 99;
                // The last row depends on this: the disabled element has the highest priority and
                // the largest values, yet must not count.
                le.SetEnabled(e.enabled);
            }
            const engine::LayoutSizes sizes = engine::LayoutUtility::GetSizes(rt, axis);
            EXPECT_FLOAT_EQ(sizes.min, c.min);
            EXPECT_FLOAT_EQ(sizes.preferred, c.preferred);
            EXPECT_FLOAT_EQ(sizes.flexible, c.flexible);
            // The single getters must agree exactly with the combined query, so callers can use
            // either.
            EXPECT_EQ(engine::LayoutUtility::GetMinSize(rt, axis), sizes.min);
            EXPECT_EQ(engine::LayoutUtility::GetPreferredSize(rt, axis), sizes.preferred);
            EXPECT_EQ(engine::LayoutUtility::GetFlexibleSize(rt, axis), sizes.flexible);
        }
    }
}

TEST(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingAndSpacing) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    // A 300x400 panel with its bottom-left at (0, 0).
    auto& panel = ui_test::MakeRect("Panel", canvas.transform(), {150, 200}, {300, 400});
    auto& group = panel.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
    // In the order left, right, top, bottom: 300 - 10 - 20 leaves an inner width of 270, and the
    // rows begin 30 below the top.
    group.padding = {10, 20, 30, 0};
    group.spacing = 5;
    // Without this the children would also share the spare height, and the rows would not keep
    // their preferred 50 and 60.
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    group.childAlignment = engine::TextAnchor::UpperCenter;
    auto& a = Child(panel, "A", 100, 50);
    auto& b = Child(panel, "B", 400, 60); // wider than the panel: clamped to the inner width
    auto& hidden = Child(panel, "Ignored", 100, 100);
    // Takes the child out of both the placement and the group's own preferred size.
    hidden.sceneObject().GetComponent<engine::LayoutElement>()->ignoreLayout = true;
    world.Step();
    // Inner width 270 from x = 10; rows from y = 400 - 30 downwards.
    EXPECT_EQ(a.canvasRect(), Rect(95, 320, 100, 50));
    // A is centred at x = 10 + (270 - 100) / 2 = 95 with its bottom at 370 - 50 = 320. B fills the
    // inner width and sits at 320 - 5 - 60 = 255.
    EXPECT_EQ(b.canvasRect(), Rect(10, 255, 270, 60));
    EXPECT_EQ(hidden.sizeDelta(), Vector2(10, 10)) << "ignored by the layout";
    // The ignored child adds neither its height nor a second spacing, which leaves 145.
    EXPECT_FLOAT_EQ(group.preferredHeight(), 30 + 50 + 5 + 60);
}

TEST(LayoutGroupTest, HorizontalSharesSurplusByFlexibleWeightAndFitterSizesToContent) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& row = ui_test::MakeRect("Row", canvas.transform(), {200, 100}, {400, 50});
    auto& group = row.sceneObject().AddComponent<engine::HorizontalLayoutGroup>();
    // Forced expansion would give the fixed child a share of the surplus too.
    group.childForceExpandWidth = false;
    auto& fixed = Child(row, "Fixed", 100, 50);
    auto& one = Child(row, "One", 0, 50, 1);
    auto& three = Child(row, "Three", 0, 50, 3);
    world.Step();
    // The row is 400 wide and the preferred widths take 100. The remaining 300 is split 1 to 3,
    // giving 75 and 225, so the children start at 0, 100 and 175.
    EXPECT_EQ(fixed.canvasRect(), Rect(0, 75, 100, 50));
    EXPECT_EQ(one.canvasRect(), Rect(100, 75, 75, 50));
    EXPECT_EQ(three.canvasRect(), Rect(175, 75, 225, 50));

    auto& column = ui_test::MakeRect("Column", canvas.transform(), {300, 600}, {10, 10});
    column.sceneObject().AddComponent<engine::VerticalLayoutGroup>().spacing = 10;
    auto& fitter = column.sceneObject().AddComponent<engine::ContentSizeFitter>();
    // Only the height is fitted, so the column's width stays at the 10 it was made with.
    fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Child(column, "R1", 80, 40);
    Child(column, "R2", 80, 40);
    // Runs the layout at once, so the result can be read without stepping a frame.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Two rows of 40 and one spacing of 10 make 90.
    EXPECT_EQ(column.rect().size(), Vector2(10, 90));
}

TEST(LayoutGroupTest, GridFillsRowsFromTheChosenCorner) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& panel = ui_test::MakeRect("Grid", canvas.transform(), {110, 110}, {220, 220});
    auto& grid = panel.sceneObject().AddComponent<engine::GridLayoutGroup>();
    // Two cells and a gap make 220, exactly the panel's width. Two rows and a gap make 110, half
    // its height, so the block's vertical place depends on the alignment.
    grid.cellSize = {100, 50};
    grid.spacing = {20, 10};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    // Changes only which cell of the block is filled first; the block as a whole stays where the
    // alignment puts it.
    grid.startCorner = engine::GridLayoutGroup::Corner::LowerRight;
    RectTransform* cells[3];
    for (int i = 0; i < 3; ++i)
        cells[i] = &ui_test::MakeRect("Cell", panel.transform(), {}, {1, 1});
    world.Step();
    // Two rows of two columns, the first cell at the bottom right; the block sits at the top-left.
    EXPECT_EQ(cells[0]->canvasRect(), Rect(120, 170 - 60, 100, 50));
    // From the lower right corner the row fills leftwards, so the second cell lands at x = 0.
    EXPECT_EQ(cells[1]->canvasRect(), Rect(0, 110, 100, 50));
    // The third cell opens a new row above the first: 110 + 50 + 10 = 170.
    EXPECT_EQ(cells[2]->canvasRect(), Rect(120, 170, 100, 50));
}

// The per-frame pass only walks down to the controllers: a group far below plain objects,
// hidden and shown again or moved to another canvas, is still laid out on that frame.
TEST(LayoutGroupTest, GroupBelowPlainObjectsFollowsActivationAndReparenting) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& plain = ui_test::MakeRect("Plain", canvas.transform(), {50, 50}, {20, 20});
    ui_test::MakeImage("Picture", plain.transform(), {5, 5}, {10, 10});
    auto& wrapper = ui_test::MakeRect("Wrapper", canvas.transform(), {150, 200}, {300, 400});
    auto& panel = ui_test::MakeRect("Panel", wrapper.transform(), {150, 200}, {300, 400});
    auto& group = panel.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    group.childForceExpandWidth = false;
    auto& a = Child(panel, "A", 100, 50);
    auto& b = Child(panel, "B", 100, 60);
    world.Step();
    // Rows stack down from the panel's top at 400: 400 - 50 = 350, then 350 - 60 = 290.
    EXPECT_EQ(a.canvasRect(), Rect(0, 350, 100, 50));
    EXPECT_EQ(b.canvasRect(), Rect(0, 290, 100, 60));

    wrapper.sceneObject().SetActive(false);
    // Changed while the group is hidden, so only a new layout after it is shown again can move B.
    a.sceneObject().GetComponent<engine::LayoutElement>()->preferredHeightValue = 80;
    world.Step();
    EXPECT_EQ(b.sizeDelta(), Vector2(100, 60)) << "hidden groups are left alone";
    wrapper.sceneObject().SetActive(true);
    world.Step();
    // A is now 80 high, so B's bottom drops to 400 - 80 - 60 = 260.
    EXPECT_EQ(b.canvasRect(), Rect(0, 260, 100, 60));

    auto& other = ui_test::MakeCanvas("Other");
    // Lets the new canvas go through a frame with no group below it, so the panel arrives at a
    // canvas that has already been laid out.
    world.Step();
    panel.transform().SetParent(&other.transform(), false);
    b.sceneObject().GetComponent<engine::LayoutElement>()->preferredHeightValue = 30;
    world.Step();
    // The changed height is picked up on the first frame under the new canvas.
    EXPECT_EQ(b.sizeDelta(), Vector2(100, 30));
    EXPECT_FLOAT_EQ(group.preferredHeight(), 80 + 30);
}

// A group on the canvas object itself and one on its child are both laid out, the inner one
// again after a frame switched off, with the outer one following its new size.
TEST(LayoutGroupTest, NestedGroupsFromTheCanvasDownAreEachLaidOut) {
    testing_support::TestWorld world;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    auto& outer = canvas.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
    outer.childForceExpandWidth = false;
    outer.childForceExpandHeight = false;
    auto& row = ui_test::MakeRect("Row", canvas.transform(), {}, {10, 10});
    auto& inner = row.sceneObject().AddComponent<engine::HorizontalLayoutGroup>();
    inner.childForceExpandWidth = false;
    inner.childForceExpandHeight = false;
    auto& a = Child(row, "A", 30, 20);
    auto& b = Child(row, "B", 50, 40);
    world.Step();
    // The rows hang from the canvas's top edge, so expected positions are derived from its actual
    // height.
    const float top = canvas.rectTransform().rect().height;
    // The row takes its size from the inner group: widths add up to 30 + 50 = 80, and the height
    // is the larger of 20 and 40.
    EXPECT_EQ(row.canvasRect(), Rect(0, top - 40, 80, 40));
    EXPECT_EQ(a.canvasRect(), Rect(0, top - 20, 30, 20));
    EXPECT_EQ(b.canvasRect(), Rect(30, top - 40, 50, 40));

    // A's wish changes while its group is off, so the next step must leave its size alone.
    inner.SetEnabled(false);
    a.sceneObject().GetComponent<engine::LayoutElement>()->preferredWidthValue = 60;
    world.Step();
    EXPECT_EQ(a.sizeDelta(), Vector2(30, 20)) << "its group is off";
    inner.SetEnabled(true);
    world.Step();
    // The inner group's new width, 60 + 50 = 110, has to reach the outer group within the same
    // frame.
    EXPECT_EQ(row.canvasRect(), Rect(0, top - 40, 110, 40));
    EXPECT_EQ(a.canvasRect(), Rect(0, top - 20, 60, 20));
    EXPECT_EQ(b.canvasRect(), Rect(60, top - 40, 50, 40));
}

// One walk over the controllers serves every canvas of the frame: each canvas's groups are
// laid out, and groups under no live canvas are not.
TEST(LayoutGroupTest, OneFrameLaysOutTheGroupsOfEveryCanvasAndNoOthers) {
    testing_support::TestWorld world;
    // Builds a panel with one row of preferred size 100x50 and returns that row, whose size shows
    // whether its group was laid out.
    auto column = [](engine::Transform& parent, const char* name) -> RectTransform& {
        auto& panel = ui_test::MakeRect(name, parent, {150, 200}, {300, 400});
        auto& group = panel.sceneObject().AddComponent<engine::VerticalLayoutGroup>();
        group.childForceExpandHeight = false;
        group.childForceExpandWidth = false;
        return Child(panel, "Row", 100, 50);
    };
    auto& first = ui_test::MakeCanvas("First");
    auto& inFirst = column(first.transform(), "Panel");
    // A canvas without any group stands between the two that have one, so the walk must carry on
    // past it.
    auto& plain = ui_test::MakeCanvas("Plain");
    ui_test::MakeImage("Picture", plain.transform(), {5, 5}, {10, 10});
    auto& last = ui_test::MakeCanvas("Last", 2);
    auto& inLast = column(last.transform(), "Panel");
    // The same column is built here with no canvas above it, so its row must keep its starting
    // size.
    auto& loose = engine::SceneObject::Create("Loose");
    engine::RectTransform::Of(loose);
    auto& inLoose = column(loose.transform(), "Panel");
    world.Step();
    EXPECT_EQ(inFirst.sizeDelta(), Vector2(100, 50));
    EXPECT_EQ(inLast.sizeDelta(), Vector2(100, 50));
    EXPECT_EQ(inLoose.sizeDelta(), Vector2(10, 10)) << "under no canvas";

    for (RectTransform* row : {&inFirst, &inLast})
        row->sceneObject().GetComponent<engine::LayoutElement>()->preferredHeightValue = 70;
    // Both rows now ask for a height of 70, but only the one whose canvas is still enabled gets
    // it.
    first.SetEnabled(false);
    world.Step();
    EXPECT_EQ(inFirst.sizeDelta(), Vector2(100, 50)) << "its canvas is off";
    EXPECT_EQ(inLast.sizeDelta(), Vector2(100, 70));
}
