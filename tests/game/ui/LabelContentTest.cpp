/*
 * Checks the label managers that convoy::content builds for a camera looking down the road. A
 * pop-up has to fade out before it returns to the pool, and world labels have to line up with the
 * camera's view. The camera is passed to BuildLabelManagers, so it is created first.
 */
#include <gtest/gtest.h>

#include <optional>

#include "content/ui/LabelManagers.h"
#include "content/ui/LabelTuning.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/FollowUpLabelManager.h"
#include "game/ui/UIPopUpValueManager.h"
#include "support/TestWorld.h"

using convoy::content::LabelTuning;
using engine::SceneObject;
using engine::Vector3;

namespace {

// A run camera behind and above the road, looking down onto it.
engine::Camera& RunCamera() {
    auto& camera = SceneObject::Create("Camera").AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 8, -10});
    camera.transform().SetRotation(engine::Quaternion::Euler(30, 0, 0));
    return camera;
}

} // namespace

TEST(LabelContentTest, PopUpFadesOutBeforeItGoesBackAndComesBackVisible) {
    testing_support::TestWorld world(0.05f);
    auto managers = convoy::content::BuildLabelManagers(&RunCamera());
    ASSERT_NE(managers.popUp, nullptr);
    convoy::UIPopUpValue* popUp = nullptr;
    ASSERT_TRUE(managers.popUp->TryPopUp("+5", {0, 0, 5}, popUp));
    auto* group = popUp->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    const float rise = LabelTuning::kPopUpRiseSeconds;
    const float visible = LabelTuning::kPopUpPunchSeconds + LabelTuning::kPopUpHoldSeconds +
                          LabelTuning::kPopUpFadeSeconds;
    ASSERT_GT(visible, rise) << "the fade outlasts the rise, so the staging decides the release";
    // The extra 0.1 s is two steps of 0.05 s, enough to pass the rise while the fade is still
    // running.
    world.StepSeconds(rise + 0.1f);
    EXPECT_TRUE(popUp->sceneObject().activeSelf()) << "still fading after the rise";
    EXPECT_LT(group->alpha(), 1.0f);
    // Forty steps give the release a limit of 2 s. Alpha is still 0 once the pop-up is inactive;
    // the visible state is checked when it is taken again.
    ASSERT_TRUE(world.StepUntil([&] { return !popUp->sceneObject().activeSelf(); }, 40));
    EXPECT_EQ(group->alpha(), 0.0f);

    convoy::UIPopUpValue* again = nullptr;
    ASSERT_TRUE(managers.popUp->TryPopUp("+6", {0, 0, 5}, again));
    EXPECT_EQ(again, popUp);
    EXPECT_EQ(group->alpha(), 1.0f) << "reverted for its next use";
}

TEST(LabelContentTest, WorldLabelsFaceTheCameraPlane) {
    testing_support::TestWorld world;
    engine::Camera& camera = RunCamera();
    auto managers = convoy::content::BuildLabelManagers(&camera);
    auto& target = SceneObject::Create("Drum");
    // The places lie left and right of the camera, so a label turned towards the camera's position
    // would get an x part in its forward. The camera is pitched by 30 degrees without yaw, so
    // following its view direction keeps x at 0.
    for (const Vector3 place : {Vector3(-3, 0, 20), Vector3(3, 1, 40)}) {
        target.transform().SetPosition(place);
        convoy::FollowUpLabel* label = nullptr;
        ASSERT_TRUE(managers.followUp->TryGetLabel(label));
        label->Init(&target.transform(), {}, std::nullopt, {});
        // Texts read from their -z side: the label's +z runs along the camera's view.
        const Vector3 forward = label->transform().forward();
        const Vector3 view = camera.transform().forward();
        EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(forward, view), 1.0f, 1e-3f);
    }
}
