/*
 * Drives simulated touches through small UI scenes and checks which object receives them and in
 * what order, then checks the draw order that decides what lies on top. The routing tests build
 * canvases inside a fresh world, feed pointer input by screen position, step a frame and compare
 * either a click count or the log the recorders share. The draw order tests ask the canvases
 * directly, without input or a frame step. Input and event state is reached through static calls,
 * so the world must be set up before any object or touch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestKit.h"
#include "support/TestWorld.h"

using engine::Vector2;

namespace {

// Writes every pointer event it receives into a shared log.
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : m_Log(log) {}
    void OnPointerEnter(engine::PointerEventData&) override { m_Log.push_back(name() + " enter"); }
    void OnPointerExit(engine::PointerEventData&) override { m_Log.push_back(name() + " exit"); }
    void OnPointerDown(engine::PointerEventData&) override { m_Log.push_back(name() + " down"); }
    void OnPointerUp(engine::PointerEventData&) override { m_Log.push_back(name() + " up"); }
    void OnPointerClick(engine::PointerEventData&) override { m_Log.push_back(name() + " click"); }

private:
    // Borrowed, not owned: the log has to be alive whenever an event is delivered. Several
    // recorders can share one log, which is how the order between different objects is captured.
    std::vector<std::string>& m_Log;
};

// Bare pointers into the objects of the current world; the struct owns none of them.
struct Scene {
    engine::Button* button = nullptr;
    engine::CanvasGroup* coverGroup = nullptr;
    int clicks = 0;
};

// A button in the middle of the screen, and a whole-screen cover on a canvas above it.
Scene MakeButtonUnderCover() {
    // Sorting order 10 against 0 puts the cover in front, so a touch at (270, 480) meets the cover
    // first and reaches the button only if the cover's group lets it pass.
    Scene s;
    auto& below = ui_test::MakeCanvas("Below", 0);
    auto& image = ui_test::MakeImage("Button", below.transform(), {270, 480}, {200, 80});
    s.button = &image.sceneObject().AddComponent<engine::Button>();
    auto& above = ui_test::MakeCanvas("Above", 10);
    auto& cover = ui_test::MakeCover("Cover", above.transform());
    s.coverGroup = &cover.sceneObject().AddComponent<engine::CanvasGroup>();
    return s;
}

} // namespace

TEST(UiPointerRoutingTest, CoverThatDoesNotBlockRaycastsLetsATapThrough) {
    for (bool blocks : {false, true}) {
        SCOPED_TRACE(blocks ? "cover blocks" : "cover lets through");
        // A new world for each value, so the second pass starts without the canvases and pointers
        // of the first.
        testing_support::TestWorld world;
        Scene s = MakeButtonUnderCover();
        s.coverGroup->SetAlpha(0); // invisible either way: only blocksRaycasts decides
        s.coverGroup->SetBlocksRaycasts(blocks);
        int clicks = 0;
        s.button->onClick.Add([&] { ++clicks; });
        ui_test::Tap(world, {270, 480});
        EXPECT_EQ(clicks, blocks ? 0 : 1);
        // The button spans x 170 to 370 and y 440 to 520, so this tap misses it and the count must
        // stay as it was.
        ui_test::Tap(world, {20, 20}); // beside the button
        EXPECT_EQ(clicks, blocks ? 0 : 1);
    }
}

TEST(UiPointerRoutingTest, NonInteractableGroupStillCatchesTouchesButItsButtonIgnoresThem) {
    testing_support::TestWorld world;
    Scene s = MakeButtonUnderCover();
    // Opens the cover, so that the button's own group is the only thing deciding the outcome.
    s.coverGroup->SetBlocksRaycasts(false);
    auto& group = s.button->sceneObject().AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    int clicks = 0;
    s.button->onClick.Add([&] { ++clicks; });
    // Press and release are stepped separately here, because the pointer has to be looked at while
    // it is still down.
    engine::Input::PointerDown(0, {270, 480});
    world.Step();
    // The button still catches the touch although it won't react: interactable governs the
    // reaction, blocksRaycasts governs the hit.
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI(0));
    engine::Input::PointerUp(0, {270, 480});
    world.Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(s.button->currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    // The same tap now counts, which shows that the earlier silence came from the group and not
    // from the cover or the position.
    group.SetInteractable(true);
    ui_test::Tap(world, {270, 480});
    EXPECT_EQ(clicks, 1);
}

// Two overlaps are probed at once. At (100, 100) the canvas with order 5 beats the one with order
// 1, though it was made first. Around (300, 300) both images share a canvas, so the later sibling
// wins.
TEST(UiPointerRoutingTest, TopmostTargetWinsBySortingOrderThenSiblingOrder) {
    testing_support::TestWorld world;
    std::vector<std::string> log;
    // Created first but sorted higher.
    auto& high = ui_test::MakeCanvas("High", 5);
    ui_test::MakeImage("OnHigh", high.transform(), {100, 100}, {50, 50})
        .sceneObject()
        .AddComponent<PointerRecorder>(log);
    auto& low = ui_test::MakeCanvas("Low", 1);
    ui_test::MakeImage("OnLow", low.transform(), {100, 100}, {50, 50})
        .sceneObject()
        .AddComponent<PointerRecorder>(log);
    ui_test::MakeImage("Earlier", low.transform(), {300, 300}, {50, 50})
        .sceneObject()
        .AddComponent<PointerRecorder>(log);
    ui_test::MakeImage("Later", low.transform(), {300, 300}, {50, 50})
        .sceneObject()
        .AddComponent<PointerRecorder>(log);
    // As the last sibling this image would be topmost, but it isn't a raycast target, so the hit
    // falls through to Later.
    auto& notTarget = ui_test::MakeImage("NotTarget", low.transform(), {300, 300}, {50, 50});
    notTarget.SetRaycastTarget(false);

    // Both touches begin before the single step, so one frame handles them. The log shows pointer
    // 0 finished with enter and down before pointer 1 starts.
    engine::Input::PointerDown(0, {100, 100});
    engine::Input::PointerDown(1, {310, 290});
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"OnHigh enter", "OnHigh down", "Later enter", "Later down"}));
}

TEST(UiPointerRoutingTest, EventOrderForATapAndForAPressThatSlidesOff) {
    testing_support::TestWorld world;
    std::vector<std::string> log;
    auto& canvas = ui_test::MakeCanvas("Canvas");
    // The handler sits on the parent; the touched image is its child.
    auto& panel = ui_test::MakeRect("Panel", canvas.transform(), {200, 200}, {100, 100});
    panel.sceneObject().AddComponent<PointerRecorder>(log);
    // The face covers the whole panel, so a hit on the panel's area lands on the child and its
    // events must climb to the parent's recorder.
    ui_test::MakeImage("Face", panel.transform(), {50, 50}, {100, 100});

    // A touch has no hover left once it is lifted, so a full tap ends with an exit, after the
    // click.
    ui_test::Tap(world, {200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "Panel down", "Panel up", "Panel click",
                                             "Panel exit"}));

    // Empties the log so that the next gesture is compared on its own.
    log.clear();
    engine::Input::PointerDown(0, {200, 200});
    world.Step();
    // (400, 400) is outside the panel, which spans 150 to 250 both ways. Exit is therefore logged
    // on the move, before the release.
    engine::Input::PointerMove(0, {400, 400});
    world.Step();
    engine::Input::PointerUp(0, {400, 400});
    world.Step();
    // Up still goes to the object that was pressed, even though the pointer has left it. A click
    // would need the release to happen over it too.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "Panel down", "Panel exit", "Panel up"}))
        << "released elsewhere: no click";

    log.clear();
    engine::Input::PointerDown(0, {200, 200});
    world.Step();
    // Cancelling still delivers up and exit, so a pressed object can return to its normal state,
    // but leaves the click out.
    engine::Input::PointerCancel(0);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "Panel down", "Panel up", "Panel exit"}))
        << "a cancelled touch never clicks";
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI(0)) << "the frame the touch ends still counts";
    // One more frame without the touch is needed before the pointer stops counting as over the UI.
    world.Step();
    EXPECT_FALSE(engine::EventSystem::IsPointerOverUI(0));
}

// Between frames hit tests reuse the last layout, but a camera canvas still follows its
// camera: a camera moved after the last canvas update must not shift where taps land.
TEST(UiPointerRoutingTest, ACameraCanvasIsHitWhereItIsShownAfterItsCameraMoved) {
    testing_support::TestWorld world;
    auto& cameraObject = engine::SceneObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& canvas = ui_test::MakeCanvas("Canvas");
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetPlaneDistance(10);
    std::vector<std::string> log;
    auto& target = ui_test::MakeImage("Target", canvas.transform(), {270, 480}, {60, 60});
    target.sceneObject().AddComponent<PointerRecorder>(log);
    // Lays the canvas out with the camera at its starting position, which makes that layout stale
    // once the camera moves.
    world.Step();
    // A camera rig moves the camera after the canvases were laid out for the frame.
    cameraObject.transform().SetPosition({40, 0, 0});
    // The canvas moves along with its camera, so the target is still shown at the same screen
    // point. Testing against the stale layout would put it 40 units away from the camera's new
    // view.
    ui_test::Tap(world, {270, 480});
    EXPECT_NE(std::find(log.begin(), log.end(), "Target click"), log.end());
}

// Only graphics active in the hierarchy and enabled are drawn and hit, the whole canvas
// included when the object holding it is hidden.
TEST(UiPointerRoutingTest, GraphicsInDrawOrderFollowActivationAndEnabling) {
    testing_support::TestWorld world;
    auto& holder = engine::SceneObject::Create("Holder");
    auto& canvasObject = engine::SceneObject::Create("Canvas", &holder.transform());
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    auto& back = ui_test::MakeImage("Back", canvas.transform(), {100, 100}, {50, 50});
    auto& hiddenParent = ui_test::MakeRect("HiddenParent", canvas.transform(), {100, 100}, {50, 50});
    ui_test::MakeImage("UnderHidden", hiddenParent.transform(), {10, 10}, {10, 10});
    hiddenParent.sceneObject().SetActive(false);
    auto& off = ui_test::MakeImage("Off", canvas.transform(), {100, 100}, {50, 50});
    off.SetEnabled(false);
    // A child of Back, so it is drawn straight after its parent and would vanish along with it.
    auto& front = ui_test::MakeImage("Front", back.transform(), {10, 10}, {10, 10});

    std::vector<engine::Graphic*> graphics;
    canvas.GetGraphicsInDrawOrder(graphics);
    // UnderHidden is left out because its parent is inactive, Off because the component itself is
    // disabled.
    EXPECT_EQ(graphics, (std::vector<engine::Graphic*>{&back, &front}));
    holder.SetActive(false);
    // The same vector is passed again still holding two entries; the call replaces its contents
    // and doesn't append.
    canvas.GetGraphicsInDrawOrder(graphics);
    EXPECT_TRUE(graphics.empty());
    holder.SetActive(true);
    hiddenParent.sceneObject().SetActive(true);
    canvas.GetGraphicsInDrawOrder(graphics);
    // Back, Front and UnderHidden. Off stays out, since activating objects doesn't enable a
    // disabled component.
    EXPECT_EQ(graphics.size(), 3u);
}

// A canvas nested in another draws inside it unless it sorts on its own or is disabled; the
// canvas need not be the first behaviour on its object.
TEST(UiPointerRoutingTest, GraphicsInDrawOrderLeaveOutOverridingAndDisabledNestedCanvases) {
    enum class Nested { Plain, Overriding, Disabled };
    for (Nested kind : {Nested::Plain, Nested::Overriding, Nested::Disabled}) {
        SCOPED_TRACE(static_cast<int>(kind));
        testing_support::TestWorld world;
        auto& canvas = ui_test::MakeCanvas("Canvas");
        auto& back = ui_test::MakeImage("Back", canvas.transform(), {100, 100}, {50, 50});
        auto& panel = ui_test::MakeImage("Panel", canvas.transform(), {100, 100}, {50, 50});
        // Added after the panel's image, so a search that looked only at the first behaviour would
        // miss this canvas.
        auto& nested = panel.sceneObject().AddComponent<engine::Canvas>();
        auto& inner = ui_test::MakeImage("Inner", panel.transform(), {10, 10}, {10, 10});
        auto& front = ui_test::MakeImage("Front", canvas.transform(), {100, 100}, {50, 50});
        if (kind == Nested::Overriding) nested.SetOverrideSorting(true);
        if (kind == Nested::Disabled) nested.SetEnabled(false);

        std::vector<engine::Graphic*> graphics;
        canvas.GetGraphicsInDrawOrder(graphics);
        // The panel's own image shares its object with the nested canvas, so it stays or goes
        // together with Inner.
        if (kind == Nested::Plain)
            EXPECT_EQ(graphics, (std::vector<engine::Graphic*>{&back, &panel, &inner, &front}));
        else
            EXPECT_EQ(graphics, (std::vector<engine::Graphic*>{&back, &front}));
        if (kind == Nested::Overriding) {
            // What the outer canvas left out is listed by the overriding canvas itself, starting
            // with the graphic on its own object.
            nested.GetGraphicsInDrawOrder(graphics);
            EXPECT_EQ(graphics, (std::vector<engine::Graphic*>{&panel, &inner}));
        }
    }
}

// Camera canvases sort under overlays, then by sorting order; equal keys keep the order the
// canvases were made in. A nested canvas sorting on its own goes with its root's kind.
TEST(UiPointerRoutingTest, SortingCanvasesGoCameraFirstThenBySortingOrderStably) {
    testing_support::TestWorld world;
    auto& camera = engine::SceneObject::Create("Camera").AddComponent<engine::Camera>();
    auto& a = ui_test::MakeCanvas("A", 3);
    auto& b = ui_test::MakeCanvas("B", 1);
    auto& onCamera = ui_test::MakeCanvas("OnCamera", 9);
    onCamera.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    onCamera.SetWorldCamera(&camera);
    auto& d = ui_test::MakeCanvas("D", 1);
    // Placed under OnCamera, so the canvas on it belongs to the camera kind although no render
    // mode is set on it.
    auto& holder = engine::SceneObject::Create("Holder", &onCamera.transform());
    auto& e = holder.AddComponent<engine::Canvas>();
    e.SetOverrideSorting(true);
    e.SetSortingOrder(2);
    auto& f = ui_test::MakeCanvas("F", 0);

    std::vector<engine::Canvas*> canvases;
    engine::Canvas::GetSortingCanvasesInDrawOrder(canvases);
    // Camera kind first: order 2, then 9. Overlays follow with 0, 1, 1, 3, where B precedes D
    // because it was made earlier. OnCamera's 9 doesn't lift it above an overlay of 0.
    EXPECT_EQ(canvases, (std::vector<engine::Canvas*>{&e, &onCamera, &f, &b, &d, &a}));
}
