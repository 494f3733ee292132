/*
 * Checks labels on a canvas that follow the screen point of a target in the world, and the manager
 * that hands them out. Scene sets up camera, canvas, layer and target for a chosen canvas mode and
 * wires a manager to them, and the tests take their labels from that manager. The expected place
 * comes from projecting the target with the same camera, then converting it when the canvas is not
 * an overlay. Init jumps to that place, while world steps make an activated label glide there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Color32.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "game/ui/UIFollowUpLabel.h"
#include "game/ui/UIFollowUpLabelManager.h"
#include "game/ui/UITextOutline.h"
#include "support/TestWorld.h"

using convoy::UIFollowUpLabel;
using convoy::UIFollowUpLabelManager;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using Text = UIFollowUpLabel::TextSettingsData;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

engine::Template<UIFollowUpLabel> LabelTemplate() {
    return engine::Template<UIFollowUpLabel>("UILabel", [](SceneObject& root) -> UIFollowUpLabel& {
        engine::RectTransform::Of(root);
        auto& label = root.AddComponent<UIFollowUpLabel>();
        auto& text = SceneObject::Create("Text", &root.transform());
        engine::RectTransform::Of(text);
        label.m_TextList.emplace_back(&text.AddComponent<engine::Text>());
        label.m_MoveTime = 0.1f;
        return label;
    });
}

// A camera at the origin looking down +z at a target off to the right, and a canvas of the
// chosen mode whose labels go under a full-canvas layer.
struct Scene {
    explicit Scene(engine::RenderMode mode) {
        canvas.SetRenderMode(mode);
        // An overlay canvas is drawn without a camera, so it gets none. The manager still receives
        // the camera in both modes, because a label needs it to project its target.
        if (mode != engine::RenderMode::ScreenSpaceOverlay) canvas.SetWorldCamera(&camera);
        canvas.UpdateRootRect(); // placed for its mode, as every frame does before drawing
        engine::RectTransform::Of(layer).Stretch();
        target.transform().SetPosition({2, 1, 10});
        auto& object = SceneObject::Create("Manager");
        // Asleep until the template, layer, camera and canvas are set, so that waking the manager
        // finds them in place.
        object.SetActive(false);
        manager = &object.AddComponent<UIFollowUpLabelManager>();
        manager->m_UiFollowUpLabelTemplate = LabelTemplate();
        manager->m_target = &layer.transform();
        manager->m_Camera = &camera;
        manager->m_Canvas = &canvas;
        object.SetActive(true);
    }

    UIFollowUpLabel& Get() {
        UIFollowUpLabel* label = nullptr;
        EXPECT_TRUE(manager->TryGetLabel(label));
        return *label;
    }
    Vector3 ScreenPoint() const { return camera.WorldToScreenPoint(target.transform().position()); }

    // These initialisers run in declaration order and before the constructor's body. Canvas must
    // stay above layer, which is created as its child, and the body can rely on all of them when
    // it wires the manager.
    engine::Camera& camera = SceneObject::Create("Camera").AddComponent<engine::Camera>();
    engine::Canvas& canvas = ui_test::MakeCanvas("Canvas");
    SceneObject& layer = SceneObject::Create("Labels", &canvas.transform());
    SceneObject& target = SceneObject::Create("Target");
    UIFollowUpLabelManager* manager = nullptr;
};

// A glide approaches its goal and need not hit it exactly, so each axis may be off by 0.01.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
    EXPECT_NEAR(actual.z, expected.z, 1e-2f);
}

// With no argument the colour getter is empty, so a refresh finds no live colour. The text comes
// from a callback that returns "x5".
Text Plain(UIFollowUpLabel::ColorGetter getColor = {}) { return Text(40, kRed, 2, kBlack, [] { return std::string("x5"); }, {}, getColor); }

} // namespace

TEST(UIFollowUpLabelTest, LandsOnTheTargetsScreenPointInEachCanvasMode) {
    for (auto mode : {engine::RenderMode::ScreenSpaceOverlay, engine::RenderMode::ScreenSpaceCamera}) {
        SCOPED_TRACE(static_cast<int>(mode));
        testing_support::TestWorld world;
        Scene scene(mode);
        UIFollowUpLabel& label = scene.Get();
        EXPECT_EQ(label.CanvasRenderMode(), mode);
        label.Init(&scene.target.transform(), {Plain()});
        // The screen's centre is at (270, 480). With the canvas origin there, a screen point of
        // (300, 500) would be the local position (30, 20).
        const Vector3 s = scene.ScreenPoint();
        ASSERT_GT(s.x, 270.0f) << "the target is right of the centre";
        if (mode == engine::RenderMode::ScreenSpaceOverlay) {
            EXPECT_EQ(label.transform().position(), s) << "overlay: the screen point, depth in z";
        } else {
            // The canvas fills the screen at one unit per pixel with its origin at the centre.
            ExpectNear(label.transform().localPosition(), Vector3(s.x - 270.0f, s.y - 480.0f, 0));
        }

        // The new place mirrors the old one through the camera's axis, so the label has to cross
        // the centre from right to left and its x falls on the way.
        scene.target.transform().SetPosition({-2, -1, 10});
        label.SetIsFollowUpActive(true);
        world.Step();
        const Vector3 moved = scene.ScreenPoint();
        // Adding 270 turns the local x back into pixels, so both modes can be compared with the
        // same screen points.
        const float x = mode == engine::RenderMode::ScreenSpaceOverlay ? label.transform().position().x
                                                                       : label.transform().localPosition().x + 270.0f;
        EXPECT_LT(x, s.x);
        EXPECT_GT(x, moved.x) << "glides rather than jumps";
        world.Step(60);
        // The glide ends at z 0, whereas the jump in Init put the depth into z.
        if (mode == engine::RenderMode::ScreenSpaceOverlay)
            ExpectNear(label.transform().position(), Vector3(moved.x, moved.y, 0));
        else
            ExpectNear(label.transform().localPosition(), Vector3(moved.x - 270.0f, moved.y - 480.0f, 0));
    }
}

TEST(UIFollowUpLabelTest, WithoutACameraItStaysPut) {
    testing_support::TestWorld world;
    Scene scene(engine::RenderMode::ScreenSpaceOverlay);
    UIFollowUpLabel& label = scene.Get();
    // Without a camera the target cannot be projected. The label is placed by hand after the
    // camera is removed, and neither the jump in Init nor five steps of following may move it from
    // there.
    label.SetDisplayTarget(nullptr, &scene.canvas);
    label.transform().SetPosition({5, 6, 0});
    label.Init(&scene.target.transform(), {Plain()});
    label.SetIsFollowUpActive(true);
    world.Step(5);
    EXPECT_EQ(label.transform().position(), Vector3(5, 6, 0));
}

// A refresh differs here from the one of FollowUpLabel, which applies the default again when there
// is no callback. This label then keeps the current value, and the default counts only when a
// callback exists but returns nothing.
TEST(UIFollowUpLabelTest, RefreshTouchesOnlyPropertiesWithALiveCallback) {
    struct Case {
        const char* name;
        UIFollowUpLabel::ColorGetter getColor;
        Color32 expected;
    };
    const Case cases[] = {
        {"no callback keeps what was there", {}, kBlue},
        {"callback without a value: the default", [] { return std::optional<Color32>(); }, kRed},
        {"live value", [] { return std::optional<Color32>(kGreen); }, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        Scene scene(engine::RenderMode::ScreenSpaceOverlay);
        UIFollowUpLabel& label = scene.Get();
        label.Init(&scene.target.transform(), {Plain(c.getColor)});
        engine::Text& text = *label.m_TextList[0];
        EXPECT_EQ(text.text(), "x5");
        EXPECT_EQ(text.fontSize(), 40);
        EXPECT_EQ(Color32(text.color()), kRed) << "Init always applies the defaults";
        // Blue is neither the default red nor the live green, so the three outcomes can be told
        // apart.
        text.SetColor(engine::Color(kBlue));
        label.UpdateValue();
        EXPECT_EQ(Color32(text.color()), c.expected);
    }
}

TEST(UIFollowUpLabelTest, OutlinesAreSetPerLabel) {
    testing_support::TestWorld world;
    Scene scene(engine::RenderMode::ScreenSpaceOverlay);
    UIFollowUpLabel& thin = scene.Get();
    UIFollowUpLabel& thick = scene.Get();
    thin.Init(&scene.target.transform(), {Text(40, kRed, 1, kBlack)});
    thick.Init(&scene.target.transform(), {Text(40, kRed, 4, kBlue)});
    // The thin outline is read after the thick label's Init. If labels from the same template
    // shared their outline settings, it would now report width 4 and blue.
    EXPECT_FLOAT_EQ(convoy::UITextOutline::Width(*thin.m_TextList[0]), 1.0f);
    EXPECT_FLOAT_EQ(convoy::UITextOutline::Width(*thick.m_TextList[0]), 4.0f);
    EXPECT_EQ(convoy::UITextOutline::Color(*thin.m_TextList[0]), kBlack);
    EXPECT_EQ(convoy::UITextOutline::Color(*thick.m_TextList[0]), kBlue);
}

// A refused request gives false and a null pointer. Once use is permitted, the label arrives with
// the manager's camera and canvas and sits under the layer, so a caller can go straight on to
// Init.
TEST(UIFollowUpLabelManagerTest, HandsOutWiredLabelsOnlyWhilePermitted) {
    testing_support::TestWorld world;
    Scene scene(engine::RenderMode::ScreenSpaceCamera);
    UIFollowUpLabel* label = nullptr;
    scene.manager->UsagePermission = false;
    EXPECT_FALSE(scene.manager->TryGetLabel(label));
    EXPECT_EQ(label, nullptr);
    scene.manager->UsagePermission = true;
    ASSERT_TRUE(scene.manager->TryGetLabel(label));
    EXPECT_EQ(label->GetCamera(), &scene.camera);
    EXPECT_EQ(label->GetCanvas(), &scene.canvas);
    EXPECT_EQ(label->transform().parent(), &scene.layer.transform());
    UIFollowUpLabel& second = scene.Get();
    scene.manager->ActiveLabelsSort();
    EXPECT_EQ(scene.layer.transform().GetChild(0), &second.transform()) << "the newest first, so the oldest draws on top";
    scene.manager->Release(label);
    EXPECT_FALSE(label->sceneObject().activeSelf());
}
