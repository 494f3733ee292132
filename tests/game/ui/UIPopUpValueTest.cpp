/*
 * Follows pop-ups from request to release through a manager that shows a limited number at once.
 * Scene configures the manager and its template; a granted request activates a pooled instance
 * under the destination, world steps raise it, and it returns to the pool on a later frame unless
 * a staging is still playing. Timings are counted in world steps, so the step length and the rise
 * time have to be read together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestKit.h"
#include "game/flow/StagingBase.h"
#include "game/ui/UIPopUpValue.h"
#include "game/ui/UIPopUpValueManager.h"
#include "support/TestWorld.h"

using convoy::UIPopUpValue;
using convoy::UIPopUpValueManager;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Plays until told to stop.
class HeldStaging : public convoy::StagingBase {
public:
    void StartStaging() override { SetInStaging(true); }
    void Revert() override { SetInStaging(false); }
};

engine::Template<UIPopUpValue> PopUpTemplate(bool withStaging) {
    // The flag is captured by value because the template, and the lambda in it, outlive this
    // function's parameter.
    return engine::Template<UIPopUpValue>("PopUp", [withStaging](SceneObject& root) -> UIPopUpValue& {
        engine::RectTransform::Of(root);
        auto& popUp = root.AddComponent<UIPopUpValue>();
        popUp.m_Text = &root.AddComponent<engine::Text>();
        if (withStaging) popUp.m_Staging = &root.AddComponent<HeldStaging>();
        return popUp;
    });
}

struct Scene {
    Scene(int max, float upTime, bool withStaging = false) {
        engine::RectTransform::Of(destination).Stretch();
        auto& object = SceneObject::Create("Manager");
        // Inactive while the fields are filled in, so the manager has its template, limit and
        // camera by the time it is activated.
        object.SetActive(false);
        manager = &object.AddComponent<UIPopUpValueManager>();
        manager->m_UIPopUpValueTemplate = PopUpTemplate(withStaging);
        manager->m_NumOfInstanceMax = max;
        manager->m_Camera = &camera;
        manager->m_Destination = &engine::RectTransform::Of(destination);
        manager->m_UpAmount = {0, 100, 0};
        manager->m_UpTime = upTime;
        object.SetActive(true);
    }
    // Returns null when the manager refuses, and checks on each call that the returned bool and
    // the pointer agree.
    UIPopUpValue* PopUp(const std::string& value = "+10") {
        UIPopUpValue* popUp = nullptr;
        const bool ok = manager->TryPopUp(value, {0, 0, 10}, popUp);
        EXPECT_EQ(ok, popUp != nullptr);
        return popUp;
    }
    int Active() const { return manager->GetPool()->CountActive(); }

    // These members are initialised before the constructor body uses them, in declaration order;
    // canvas has to stay ahead of destination, which is parented to it.
    engine::Camera& camera = SceneObject::Create("Camera").AddComponent<engine::Camera>();
    engine::Canvas& canvas = ui_test::MakeCanvas("Canvas");
    SceneObject& destination = SceneObject::Create("PopUps", &canvas.transform());
    UIPopUpValueManager* manager = nullptr;
};

} // namespace

TEST(UIPopUpValueTest, TheFourthOfThreeFailsUntilOneHasRisenAndGoneBack) {
    testing_support::TestWorld world(0.1f);
    Scene scene(3, 0.5f);
    std::vector<UIPopUpValue*> shown;
    for (int i = 0; i < 3; ++i) {
        shown.push_back(scene.PopUp());
        ASSERT_NE(shown.back(), nullptr);
        // Two steps per request give the oldest six frames by the end of the loop: one to start
        // and five of 0.1 s for the 0.5 s rise, so it is not released yet.
        world.Step(2);
    }
    EXPECT_EQ(scene.PopUp(), nullptr) << "all three still rising";
    // The refused request must not have grown the pool past its limit.
    EXPECT_EQ(scene.manager->GetPool()->CountAll(), 3);

    // The cap of 20 steps turns a pop-up that never finishes into a failure instead of an endless
    // loop.
    ASSERT_TRUE(world.StepUntil([&] { return scene.Active() < 3; }, 20));
    EXPECT_FALSE(shown[0]->sceneObject().activeSelf()) << "the oldest finished first";
    UIPopUpValue* next = scene.PopUp("+20");
    ASSERT_EQ(next, shown[0]) << "the released instance is reused";
    EXPECT_EQ(next->m_Text->text(), "+20");
    EXPECT_TRUE(next->sceneObject().activeSelf());
}

TEST(UIPopUpValueTest, RisesFromTheScreenPointByTheUpAmountOverTheUpTime) {
    testing_support::TestWorld world(0.1f);
    Scene scene(2, 0.4f);
    UIPopUpValue* popUp = scene.PopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->transform().parent(), &scene.destination.transform());
    const Vector3 start = scene.camera.WorldToScreenPoint({0, 0, 10});
    world.Step(3); // its first frame starts the rise, two more cover half of it
    EXPECT_NEAR(popUp->transform().position().y, start.y + 50.0f, 1e-3f);
    EXPECT_NEAR(popUp->transform().position().x, start.x, 1e-3f);
    // Six frames in all, five of them after the start; at 25 per frame an unclamped rise would
    // stand at 125, so this also checks that it stops at 100.
    world.Step(3);
    EXPECT_NEAR(popUp->transform().position().y, start.y + 100.0f, 1e-3f);
    EXPECT_TRUE(popUp->sceneObject().activeSelf());
    world.Step();
    EXPECT_FALSE(popUp->sceneObject().activeSelf()) << "released the frame after the rise stopped";
    EXPECT_EQ(scene.Active(), 0);
}

TEST(UIPopUpValueTest, ZeroUpTimeArrivesOnTheFirstFrameAndIsReleasedOnTheNext) {
    testing_support::TestWorld world;
    Scene scene(1, 0.0f);
    UIPopUpValue* popUp = scene.PopUp();
    ASSERT_NE(popUp, nullptr);
    const Vector3 start = scene.camera.WorldToScreenPoint({0, 0, 10});
    // With no time to spread the rise over, the full 100 is due in one step, and the pop-up still
    // stays visible at its end point until the next.
    world.Step();
    EXPECT_EQ(popUp->transform().position(), start + Vector3(0, 100, 0));
    EXPECT_TRUE(popUp->sceneObject().activeSelf());
    world.Step();
    EXPECT_FALSE(popUp->sceneObject().activeSelf());
}

TEST(UIPopUpValueTest, AStagingStillPlayingHoldsTheRelease) {
    testing_support::TestWorld world;
    // With a limit of one, the pop-up held by its staging also blocks the next request.
    Scene scene(1, 0.0f, true);
    UIPopUpValue* popUp = scene.PopUp();
    ASSERT_NE(popUp, nullptr);
    // The zero-length rise is long over after five steps, so only the staging can be keeping the
    // object active.
    world.Step(5);
    EXPECT_TRUE(popUp->sceneObject().activeSelf());
    EXPECT_EQ(scene.PopUp(), nullptr);
    popUp->m_Staging->SetInStaging(false);
    world.Step();
    EXPECT_FALSE(popUp->sceneObject().activeSelf());
    EXPECT_NE(scene.PopUp(), nullptr);
}

TEST(UIPopUpValueTest, NoPermissionShowsNothing) {
    testing_support::TestWorld world;
    Scene scene(3, 0.5f);
    scene.manager->UsagePermission = false;
    EXPECT_EQ(scene.PopUp(), nullptr);
    // A refusal for lack of permission creates no instance, though the limit leaves room for
    // three.
    EXPECT_EQ(scene.manager->GetPool()->CountAll(), 0);
}
