/*
 * Checks how the camera brain chooses among virtual cameras and moves the real camera from one to
 * the next. On a step the brain picks the live camera by priority and by how recently it was
 * enabled, looks up a blend for the change, and writes the mixed pose and lens to its own object.
 * The tests cause changes by setting priorities or by enabling, disabling and destroying cameras,
 * then step and read the position and the recorded events. A change does nothing until the next
 * step, and the first frame of a timed blend has weight 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using Style = CameraBlendDefinition::Style;

namespace {

// A camera that stays where it is put: no body, no aim.
VirtualCamera& StillCamera(const char* name, int priority, const Vector3& position) {
    auto& object = SceneObject::Create(name);
    object.transform().SetPosition(position);
    auto& vcam = object.AddComponent<VirtualCamera>();
    // With body and aim off, no follow or look-at step overwrites the position set above, so blend
    // results can be worked out from the two positions.
    vcam.body().mode = VirtualCamera::BodySettings::Mode::None;
    vcam.aim().mode = VirtualCamera::AimSettings::Mode::None;
    vcam.SetPriority(priority);
    return vcam;
}

// Records the brain's events as text, in the order they are raised. The callbacks hold this, so a
// fixture has to stay where it was built and must not be copied or moved.
struct BrainFixture {
    SceneObject& object = SceneObject::Create("Main Camera");
    Camera& camera = object.AddComponent<Camera>();
    CameraBrain& brain = object.AddComponent<CameraBrain>();
    std::vector<std::string> events;

    BrainFixture() {
        brain.CameraCutEvent.Add([this](CameraBrain*) { events.push_back("cut"); });
        brain.CameraActivatedEvent.Add([this](VirtualCamera* to, VirtualCamera* from) {
            // The very first activation has no outgoing camera, so from can be null here.
            events.push_back("activated " + to->name() + " from " + (from ? from->name() : "none"));
        });
    }
    Vector3 position() const { return object.transform().position(); }
};

} // namespace

TEST(CameraBrain, LiveCameraIsHighestPriorityThenMostRecentlyEnabled) {
    struct Case {
        const char* what;
        int priorityA, priorityB;
        bool reenableA;
        bool disableB;
        const char* expected;
    };
    // Cameras are enabled as they are created, so B is the later one unless A is enabled again.
    const Case cases[] = {
        {"higher priority wins over later enable", 20, 10, false, false, "A"},
        {"tie goes to the later enabled", 10, 10, false, false, "B"},
        {"re-enabling moves to the top of the tie", 10, 10, true, false, "A"},
        {"a disabled camera is never live", 10, 30, false, true, "A"},
        {"negative priorities still count", -5, -3, false, false, "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so cameras from the one before can't take part in the choice.
        testing_support::TestWorld world;
        BrainFixture f;
        auto& a = StillCamera("A", c.priorityA, {0, 0, 0});
        auto& b = StillCamera("B", c.priorityB, {10, 0, 0});
        if (c.reenableA) {
            // Going off and on again makes A the most recently enabled, which wins at equal
            // priority.
            a.SetEnabled(false);
            a.SetEnabled(true);
        }
        if (c.disableB) b.SetEnabled(false);
        world.Step();
        ASSERT_NE(f.brain.ActiveVirtualCamera(), nullptr);
        EXPECT_EQ(f.brain.ActiveVirtualCamera()->name(), c.expected);
    }
}

TEST(CameraBrain, FirstCameraIsACutEvenWithAnEasedDefault) {
    testing_support::TestWorld world;
    BrainFixture f;
    // A default that would take 2 s if it were used. With no camera to blend from, the first pose
    // has to land at once.
    f.brain.SetDefaultBlend({Style::EaseInOut, 2.0f});
    StillCamera("A", 10, {1, 2, 3});
    world.Step();
    EXPECT_FALSE(f.brain.IsBlending());
    EXPECT_EQ(f.position(), Vector3(1, 2, 3));
    EXPECT_EQ(f.events, (std::vector<std::string>{"activated A from none", "cut"}));
}

TEST(CameraBrain, EasedSwitchBlendsForItsTimeWithoutACut) {
    testing_support::TestWorld world(0.1f);
    BrainFixture f;
    f.brain.SetDefaultBlend({Style::Linear, 1.0f});
    auto& a = StillCamera("A", 10, {0, 0, 0});
    auto& b = StillCamera("B", 5, {10, 0, 0});
    world.Step();
    // Drops the events of the first activation, so what follows belongs to the switch alone.
    f.events.clear();

    b.SetPriority(20);
    world.Step();
    EXPECT_EQ(f.events, (std::vector<std::string>{"activated B from A"}));
    ASSERT_TRUE(f.brain.IsBlending());
    // The incoming camera counts as active from the first frame of the blend, even though its
    // weight is still 0.
    EXPECT_EQ(f.brain.ActiveVirtualCamera(), &b);
    // The outgoing camera is live while it still feeds the blend. Passing true narrows the
    // question to the camera being blended to.
    EXPECT_TRUE(f.brain.IsLive(a));
    EXPECT_FALSE(f.brain.IsLive(a, true));
    EXPECT_TRUE(f.brain.IsLive(b, true));
    EXPECT_NEAR(f.position().x, 0.0f, 1e-4f); // the switching frame still shows the old camera

    // Five steps after the switching frame make 0.5 of the 1 s blend, so x is 5. Four more reach
    // 0.9, still blending, and the last one completes it.
    world.Step(5);
    EXPECT_NEAR(f.position().x, 5.0f, 1e-3f);
    world.Step(4);
    EXPECT_TRUE(f.brain.IsBlending());
    world.Step();
    EXPECT_FALSE(f.brain.IsBlending());
    EXPECT_EQ(f.position(), Vector3(10, 0, 0));
    EXPECT_FALSE(f.brain.IsLive(a));
    // Reaching the end of a blend raises no event of its own, neither a cut nor a second
    // activation.
    EXPECT_EQ(f.events.size(), 1u);
}

TEST(CameraBrain, CutSwitchLandsAtOnceAndReportsTheCut) {
    testing_support::TestWorld world;
    BrainFixture f;
    // The style decides, not the time: a cut ignores its 2 s.
    f.brain.SetDefaultBlend({Style::Cut, 2.0f});
    StillCamera("A", 10, {0, 0, 0});
    auto& b = StillCamera("B", 5, {10, 0, 0});
    world.Step();
    f.events.clear();
    b.SetPriority(20);
    world.Step();
    EXPECT_FALSE(f.brain.IsBlending());
    EXPECT_EQ(f.position(), Vector3(10, 0, 0));
    EXPECT_EQ(f.events, (std::vector<std::string>{"activated B from A", "cut"}));
}

TEST(CameraBrain, CustomBlendForAPairOverridesTheDefault) {
    testing_support::TestWorld world;
    BrainFixture f;
    f.brain.SetDefaultBlend({Style::Cut, 0.0f});
    // The entry that names both cameras wins for A to B, giving 3 s. A to C gets 2 s and C to B
    // gets 1 s from the entries after it, while B to C finds none and falls back to the default
    // cut.
    f.brain.customBlends().push_back({"A", "B", {Style::Linear, 3.0f}});
    f.brain.customBlends().push_back({"", "B", {Style::Linear, 1.0f}});
    f.brain.customBlends().push_back({"A", "", {Style::Linear, 2.0f}});
    // LookupBlend is asked directly, so no step is needed and the equal priorities play no part.
    auto& a = StillCamera("A", 1, {});
    auto& b = StillCamera("B", 1, {});
    auto& c = StillCamera("C", 1, {});
    EXPECT_EQ(f.brain.LookupBlend(&a, b).time, 3.0f);
    EXPECT_EQ(f.brain.LookupBlend(&a, c).time, 2.0f);
    EXPECT_EQ(f.brain.LookupBlend(&c, b).time, 1.0f);
    EXPECT_EQ(f.brain.LookupBlend(&b, c).style, Style::Cut);
    // With no outgoing camera the answer is a cut, not the 1 s blend that C to B gets.
    EXPECT_EQ(f.brain.LookupBlend(nullptr, b).style, Style::Cut);
}

TEST(CameraBrain, BlendStylesRunFromZeroToOneAndNeverBack) {
    // Cut is left out because it has no ramp to follow.
    const Style styles[] = {Style::EaseInOut, Style::EaseIn, Style::EaseOut, Style::HardIn, Style::HardOut, Style::Linear};
    for (Style style : styles) {
        SCOPED_TRACE(static_cast<int>(style));
        CameraBlendDefinition d(style, 1.0f);
        EXPECT_FLOAT_EQ(d.Evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(d.Evaluate(1.0f), 1.0f);
        // Sampled every 0.05, the weight may stand still but not fall, as a falling weight would
        // move the camera back toward the old view.
        float last = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            const float w = d.Evaluate(i / 20.0f);
            EXPECT_GE(w, last);
            last = w;
        }
    }
    // At a quarter of the time an ease-in lags behind the straight line and an ease-out is ahead
    // of it.
    EXPECT_LT(CameraBlendDefinition(Style::EaseIn, 1).Evaluate(0.25f), 0.25f);
    EXPECT_GT(CameraBlendDefinition(Style::EaseOut, 1).Evaluate(0.25f), 0.25f);
    // A negative time counts as no time at all.
    EXPECT_EQ(CameraBlendDefinition(Style::Linear, -1).BlendTime(), 0.0f);
}

TEST(CameraBrain, InterruptedBlendContinuesFromWhereItStood) {
    testing_support::TestWorld world(0.1f);
    BrainFixture f;
    f.brain.SetDefaultBlend({Style::Linear, 1.0f});
    StillCamera("A", 10, {0, 0, 0});
    auto& b = StillCamera("B", 5, {10, 0, 0});
    auto& c = StillCamera("C", 5, {0, 10, 0});
    world.Step();
    b.SetPriority(20);
    // The first of these steps has weight 0 and the other five bring it to 0.5, so the camera
    // stands at x = 5.
    world.Step(6); // half way to B
    const Vector3 before = f.position();
    c.SetPriority(30);
    // The new blend starts from the mixed pose and not from B's own position. Starting at B would
    // make the picture jump from 5 to 10.
    world.Step();
    EXPECT_EQ(f.position(), before); // no jump on the interruption
    // B has not arrived yet, but it is still part of what is being blended from.
    EXPECT_TRUE(f.brain.IsLive(b));
    world.Step(10);
    EXPECT_FALSE(f.brain.IsBlending());
    EXPECT_EQ(f.position(), Vector3(0, 10, 0));
}

TEST(CameraBrain, OutgoingCameraDestroyedMidBlendLeavesItsLastPose) {
    testing_support::TestWorld world(0.1f);
    BrainFixture f;
    f.brain.SetDefaultBlend({Style::Linear, 1.0f});
    auto& a = StillCamera("A", 10, {0, 0, 0});
    auto& b = StillCamera("B", 5, {10, 0, 0});
    world.Step();
    b.SetPriority(20);
    world.Step(3);
    // At this point the weight is 0.2. The blend must go on without reading the destroyed camera,
    // using the pose it had last.
    Destroy(a.sceneObject());
    world.Step(3);
    EXPECT_TRUE(f.brain.IsBlending());
    // Three more steps bring the weight to 0.5, halfway between A's last x of 0 and B's 10.
    EXPECT_NEAR(f.position().x, 5.0f, 1e-3f);
    world.Step(5);
    EXPECT_EQ(f.position(), Vector3(10, 0, 0));
}

TEST(CameraBrain, WritesTheLensAfterLateUpdateAndOnlyWhenAskedInManualMode) {
    testing_support::TestWorld world;
    BrainFixture f;
    auto& a = StillCamera("A", 10, {0, 5, 0});
    // lens() gives access to the camera's own settings, and the brain copies them to the real
    // Camera on the next step.
    a.lens().fieldOfView = 35.0f;
    a.lens().nearClipPlane = 0.5f;
    a.lens().farClipPlane = 400.0f;
    world.Step();
    EXPECT_FLOAT_EQ(f.camera.fieldOfView(), 35.0f);
    EXPECT_FLOAT_EQ(f.camera.nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(f.camera.farClipPlane(), 400.0f);
    EXPECT_EQ(f.brain.OutputCamera(), &f.camera);

    f.brain.SetUpdateMethod(CameraBrain::UpdateMethod::Manual);
    a.transform().SetPosition({0, 9, 0});
    // In manual mode steps leave the output alone, so the old height of 5 stays until ManualUpdate
    // is called.
    world.Step(3);
    EXPECT_EQ(f.position(), Vector3(0, 5, 0));
    f.brain.ManualUpdate(0.016f);
    EXPECT_EQ(f.position(), Vector3(0, 9, 0));
}
