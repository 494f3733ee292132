/*
 * The tests cover three virtual camera extensions: one glides between two offsets, one shakes the
 * camera through its noise stage, and one shifts it sideways after the last stage. Most of them
 * use a Rig, whose camera rests at (0, 0, -10), so a filmed position that differs from this comes
 * from the extension. The usual path is to wire the fields, step the world and then read the
 * brain's position or the camera state. Where the moment or the stage matters, a test drives the
 * brain by hand or calls the stage callback directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/VcamOffsetLerp.h"
#include "game/camera/VcamShake.h"
#include "game/camera/VcamSwingX.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::CameraStage;
using engine::CameraState;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using engine::VirtualCamera;

namespace {

// A rigid camera 10 behind a target at the origin, looking at it, filmed by a brain.
struct Rig {
    // The order of the members matters: vcamObject has to be created before vcam is added to it.
    engine::CameraBrain& brain = SceneObject::Create("Main Camera").AddComponent<engine::CameraBrain>();
    engine::Transform& target = SceneObject::Create("Target").transform();
    SceneObject& vcamObject = SceneObject::Create("Vcam");
    VirtualCamera& vcam = vcamObject.AddComponent<VirtualCamera>();

    Rig() {
        vcam.SetFollow(&target);
        vcam.SetLookAt(&target);
        vcam.body().followOffset = {0, 0, -10};
        // With all damping at zero the camera reaches its place within a single frame. Otherwise
        // the exact comparisons would read a pose that is still catching up.
        vcam.body().damping = Vector3::zero;
        vcam.aim().horizontalDamping = vcam.aim().verticalDamping = 0.0f;
    }
    // The brain moves its transform when it updates, so a changed extension shows here only after
    // a step.
    Vector3 output() const { return brain.transform().position(); }

    // Extensions read their fields when they wake, so they are wired on an inactive object.
    template <class T, class Wire>
    T& Add(Wire wire) {
        // This switches off the virtual camera on the same object too; both are active again
        // before the caller steps the world.
        vcamObject.SetActive(false);
        auto& extension = vcamObject.AddComponent<T>();
        wire(extension);
        vcamObject.SetActive(true);
        return extension;
    }
};

// One position layer with a sine on x and Perlin noise on y, z keeping its default. Ownership is
// shared, so a test can hold on to the profile and compare it with the one the noise stage uses.
std::shared_ptr<engine::NoiseSettings> Profile() {
    auto profile = std::make_shared<engine::NoiseSettings>();
    engine::NoiseSettings::TransformNoiseParams layer;
    layer.x = {1.7f, 1.0f, engine::NoiseSettings::Shape::Sine};
    layer.y = {3.0f, 1.0f, engine::NoiseSettings::Shape::Perlin};
    profile->positionNoise.push_back(layer);
    return profile;
}

} // namespace

TEST(VcamOffsetLerp, ZeroMoveTimeReachesTheClampedWeightOnTheNextFrame) {
    struct Case {
        float weight;
        Vector3 expected;
    };
    // The weight is clamped to 0..1 and then mixes the two offsets: 2 counts as 1 and gives y = 4,
    // -1 counts as 0 and gives y = 2, and 0.5 gives y = 3.
    const Case cases[] = {{1.0f, {0, 4, 0}}, {2.0f, {0, 4, 0}}, {-1.0f, {0, 2, 0}}, {0.5f, {0, 3, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        // World and rig are built anew for each case, because the extension keeps its offset and a
        // later case would start from the earlier one's result.
        testing_support::TestWorld world;
        Rig rig;
        auto& lerp = rig.Add<VcamOffsetLerp>([](VcamOffsetLerp& l) {
            l.SetStartOffset({0, 2, 0});
            l.SetEndOffset({0, 4, 0});
            l.SetMoveTime(0.0f);
        });
        world.Step();
        // Before the first SetWeight the offset is zero, which is not the same as weight 0: that
        // would give the start offset (0, 2, 0).
        EXPECT_EQ(lerp.Offset(), Vector3::zero); // nothing moves before the first weight
        EXPECT_EQ(rig.output(), Vector3(0, 0, -10));

        lerp.SetWeight(c.weight);
        EXPECT_FLOAT_EQ(lerp.Weight(), engine::Mathf::Clamp01(c.weight));
        world.Step();
        EXPECT_EQ(lerp.Offset(), c.expected);
        EXPECT_EQ(rig.output(), Vector3(0, 0, -10) + c.expected);
        // Added after the body: the aim looks at the target from the raised position.
        EXPECT_EQ(rig.brain.transform().forward(), (Vector3(0, 0, 10) - c.expected).Normalized());
        // The offset is carried as a correction in the camera state, apart from the position the
        // body computes.
        EXPECT_EQ(rig.vcam.state().positionCorrection, c.expected);
    }
}

TEST(VcamOffsetLerp, GlidesOverTheMoveTimeAndRestartsFromWhereItStands) {
    testing_support::TestWorld world(0.25f);
    Rig rig;
    auto& lerp = rig.Add<VcamOffsetLerp>([](VcamOffsetLerp& l) {
        l.SetStartOffset({0, 0, 0});
        l.SetEndOffset({8, 0, 0});
        l.SetMoveTime(1.0f);
    });
    lerp.SetWeight(1.0f);
    world.Step(3); // progress 0, 0.25, 0.5
    EXPECT_EQ(lerp.Offset(), Vector3(4, 0, 0));
    // The glide is turned round at its halfway point, so it has to run from (4, 0, 0) and not jump
    // to the end offset first.
    lerp.SetWeight(0.0f);
    world.Step();
    EXPECT_EQ(lerp.Offset(), Vector3(4, 0, 0)); // a new glide starts where the old one stood
    // The first frame of a glide has progress 0, so one second at 0.25 s a frame takes five steps:
    // the one above and these four.
    world.Step(4);
    EXPECT_EQ(lerp.Offset(), Vector3::zero);
}

TEST(VcamShake, SetsUpTheNoiseStageStillAndShakesForItsTime) {
    // 0.125 and 0.5 are exact in binary, so the count meets the shake time exactly and rounding
    // cannot move the last frame.
    testing_support::TestWorld world(0.125f);
    Rig rig;
    auto profile = Profile();
    auto& shake = rig.Add<VcamShake>([&](VcamShake& s) {
        s.SetNoiseProfile(profile);
        s.SetTime(0.5f);
        s.SetPivotOffset({0, 0, 3});
        s.SetAmplitudeGain(0.8f);
        s.SetFrequencyGain(2.0f);
    });
    engine::CameraNoise* noise = rig.vcam.GetNoise();
    ASSERT_NE(noise, nullptr);
    EXPECT_EQ(noise->noiseProfile(), profile);
    EXPECT_EQ(noise->pivotOffset(), Vector3(0, 0, 3));
    // The configured 0.8 is held back while the camera is still. Profile, pivot and frequency are
    // already in place, so the amplitude is what separates rest from shaking.
    EXPECT_EQ(noise->amplitudeGain(), 0.0f);
    EXPECT_EQ(noise->frequencyGain(), 2.0f);
    world.Step(3);
    EXPECT_EQ(rig.output(), Vector3(0, 0, -10));

    shake.StartShake();
    EXPECT_TRUE(shake.IsShake());
    EXPECT_EQ(noise->amplitudeGain(), 0.8f);
    world.Step(4); // counts 0.125 .. 0.5
    EXPECT_TRUE(shake.IsShake());
    EXPECT_NE(rig.output(), Vector3(0, 0, -10));
    // Reaching 0.5 does not end the shake yet; the following frame does, and the output is back at
    // rest within that same step.
    world.Step();
    EXPECT_FALSE(shake.IsShake());
    EXPECT_EQ(noise->amplitudeGain(), 0.0f);
    EXPECT_EQ(rig.output(), Vector3(0, 0, -10));

    shake.StartShake();
    world.Step(2);
    shake.StartShake(); // restarts the time
    EXPECT_EQ(shake.TimeCount(), 0.0f);
    // Stopping needs no step: the flag and the amplitude drop inside the call.
    shake.StopShake();
    EXPECT_FALSE(shake.IsShake());
    EXPECT_EQ(noise->amplitudeGain(), 0.0f);
}

TEST(VcamShake, ZeroTimeShakesFullyUntilTheFirstFrameEndsIt) {
    testing_support::TestWorld world;
    Rig rig;
    // In manual mode the test chooses when the camera is filmed. That makes the moment between
    // StartShake and the first component update visible, which a normal step would pass over.
    rig.brain.SetUpdateMethod(engine::CameraBrain::UpdateMethod::Manual);
    auto& shake = rig.Add<VcamShake>([](VcamShake& s) {
        s.SetNoiseProfile(Profile());
        s.SetTime(0.0f);
        s.SetAmplitudeGain(1.0f);
    });
    rig.brain.ManualUpdate(0.1f);
    shake.StartShake();
    rig.brain.ManualUpdate(0.1f);
    // A lower bound is used because the exact shift depends on the noise curves.
    EXPECT_GT(rig.vcam.state().positionCorrection.Magnitude(), 0.01f);
    world.Step();
    EXPECT_FALSE(shake.IsShake());
    rig.brain.ManualUpdate(0.1f);
    EXPECT_EQ(rig.vcam.state().positionCorrection, Vector3::zero);
}

// Starting a shake on an object without a virtual camera must do nothing, and no noise component
// may be added on the way.
TEST(VcamShake, WithoutAVirtualCameraNothingHappens) {
    testing_support::TestWorld world;
    auto& shake = SceneObject::Create("Loose").AddComponent<VcamShake>();
    shake.StartShake();
    world.Step();
    EXPECT_FALSE(shake.IsShake());
    EXPECT_EQ(shake.GetComponent<engine::CameraNoise>(), nullptr);
}

TEST(VcamSwingX, ShiftsAlongTheReferenceRightAxisAfterTheFinalizeStage) {
    struct Case {
        const char* what;
        float value;
        Quaternion rotation;
        Vector3 expected;
    };
    // The value runs from left at 0 to right at 1, so the shift is -2 + 4 * value: 0.5 gives 0,
    // and 7 is clamped to 1 and gives 2. A yaw of 90 degrees turns the right axis from +x to -z,
    // hence (0, 0, -2).
    const Case cases[] = {
        {"middle", 0.5f, Quaternion::identity, {0, 0, 0}},
        {"right", 1.0f, Quaternion::identity, {2, 0, 0}},
        {"left", 0.0f, Quaternion::identity, {-2, 0, 0}},
        {"clamped", 7.0f, Quaternion::identity, {2, 0, 0}},
        {"turned reference", 1.0f, Quaternion::Euler(0, 90, 0), {0, 0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        auto& reference = SceneObject::Create("Reference").transform();
        reference.SetRotation(c.rotation);
        auto& swing = SceneObject::Create("Vcam").AddComponent<VcamSwingX>();
        swing.SetRotReference(&reference);
        swing.SetLeftPosX(-2.0f);
        swing.SetRightPosX(2.0f);
        EXPECT_EQ(swing.Value(), 0.5f);
        swing.SetValue(c.value);
        // This camera sits on another object than the swing, so the shift has to come from the
        // swing's own fields and its reference.
        auto& vcam = SceneObject::Create("Unused").AddComponent<VirtualCamera>();
        for (CameraStage stage : {CameraStage::Body, CameraStage::Aim, CameraStage::Noise}) {
            // A fresh state for each stage keeps a correction made in one from showing up in the
            // next.
            CameraState state;
            swing.PostPipelineStageCallback(vcam, stage, state, 0.0f);
            EXPECT_EQ(state.positionCorrection, Vector3::zero);
        }
        CameraState state;
        swing.PostPipelineStageCallback(vcam, CameraStage::Finalize, state, 0.0f);
        EXPECT_EQ(state.positionCorrection, c.expected);
    }
}

TEST(VcamSwingX, MovesTheFilmedCameraAndStopsWithoutAReference) {
    testing_support::TestWorld world;
    Rig rig;
    auto& reference = SceneObject::Create("Reference").transform();
    // The swing is added to an active object without Rig::Add, and the fields set after it has
    // woken still count.
    auto& swing = rig.vcamObject.AddComponent<VcamSwingX>();
    swing.SetRotReference(&reference);
    swing.SetLeftPosX(-2.0f);
    swing.SetRightPosX(2.0f);
    swing.SetValue(1.0f);
    world.Step();
    EXPECT_EQ(rig.output(), Vector3(2, 0, -10));
    // Applied after the aim: the camera still faces straight ahead.
    EXPECT_EQ(rig.brain.transform().forward(), Vector3::forward);

    // Losing the reference takes the shift away instead of freezing it at its last value, so the
    // camera returns to x = 0.
    engine::Destroy(reference.sceneObject());
    world.Step(2);
    EXPECT_EQ(rig.output(), Vector3(0, 0, -10));
}
