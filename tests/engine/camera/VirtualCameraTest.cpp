/*
 * Checks how one virtual camera works out its pose from a target. On a step it runs the body stage
 * for position, then aim, noise and a final stage, with extensions called after each, and the
 * brain copies the result to the real camera. The raw pose and the corrections added by noise or
 * extensions are kept apart in the camera's state. Damping needs an earlier frame to start from,
 * so many tests step once to settle before they move the target and look at the change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Brain, target and virtual camera sit on three separate objects. The target starts at the origin,
// so the undisturbed output equals the follow offset (0, 5, -10).
struct Rig {
    CameraBrain& brain = SceneObject::Create("Main Camera").AddComponent<CameraBrain>();
    Transform& target = SceneObject::Create("Target").transform();
    VirtualCamera& vcam = SceneObject::Create("Vcam").AddComponent<VirtualCamera>();

    Rig() {
        vcam.SetFollow(&target);
        vcam.SetLookAt(&target);
        vcam.body().followOffset = {0, 5, -10};
    }
    // Reads the brain's object, which carries the corrections. The virtual camera's own transform
    // does not, so the two may differ.
    Vector3 output() const { return brain.transform().position(); }
};

// Records the stages it sees and shifts the camera after the body stage.
class StageRecorder : public CameraExtension {
public:
    // Grows by four entries per frame and is not cleared, so its size also tells for how many
    // frames the extension ran.
    std::vector<CameraStage> stages;
    Vector3 bodyShift;
    // Overwritten on each aim stage, so it holds the value of the latest frame.
    Vector3 correctionSeenAtAim;
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        // Adds to the correction and leaves the raw position alone. Using += keeps what others may
        // have added in the same frame.
        if (stage == CameraStage::Body) state.positionCorrection += bodyShift;
        if (stage == CameraStage::Aim) correctionSeenAtAim = state.positionCorrection;
    }
};

// Has both a position layer and a rotation layer, so a test can see that noise reaches both
// corrections. The axes not set here keep their defaults.
std::shared_ptr<NoiseSettings> SineProfile() {
    auto profile = std::make_shared<NoiseSettings>();
    NoiseSettings::TransformNoiseParams layer;
    layer.x = {1.3f, 0.5f, NoiseSettings::Shape::Sine};
    layer.y = {0.7f, 0.25f, NoiseSettings::Shape::Perlin};
    profile->positionNoise.push_back(layer);
    NoiseSettings::TransformNoiseParams turn;
    turn.z = {2.0f, 3.0f, NoiseSettings::Shape::Sine};
    profile->orientationNoise.push_back(turn);
    return profile;
}

} // namespace

TEST(VirtualCamera, BodySnapsFirstThenDampsTowardsTheOffsetPerAxis) {
    testing_support::TestWorld world(0.02f);
    Rig rig;
    // Damping is a time in seconds for each axis, so x and y can behave differently in the same
    // move.
    rig.vcam.body().damping = {1.0f, 0.0f, 1.0f};
    rig.target.SetPosition({0, 0, 0});
    world.Step();
    EXPECT_EQ(rig.output(), Vector3(0, 5, -10)); // no damping on the first frame

    rig.target.SetPosition({10, 2, 0});
    world.Step();
    const Vector3 lagging = rig.output();
    EXPECT_GT(lagging.x, 0.0f);
    EXPECT_LT(lagging.x, 1.0f);
    EXPECT_FLOAT_EQ(lagging.y, 7.0f); // zero damping on y: rigid

    // After the damping time about 1% of the 10 units may be left, which is 0.1, hence the
    // tolerance of 0.11.
    world.StepSeconds(1.0f); // the damping time covers 99% of the move
    EXPECT_NEAR(rig.output().x, 10.0f, 0.11f);
    world.StepSeconds(2.0f);
    EXPECT_NEAR(rig.output().x, 10.0f, 1e-3f);
}

TEST(VirtualCamera, TargetLocalOffsetTurnsWithTheTarget) {
    testing_support::TestWorld world;
    Rig rig;
    // The offset is taken in the target's own space. With the target facing +x, ten units behind
    // it is x = -10, while the height of 5 is unchanged by the turn.
    rig.vcam.body().binding = VirtualCamera::BodySettings::Binding::LockToTarget;
    rig.vcam.body().damping = Vector3::zero;
    rig.target.SetRotation(Quaternion::Euler(0, 90, 0)); // facing +x
    world.Step();
    EXPECT_EQ(rig.output(), Vector3(-10, 5, 0));
}

TEST(VirtualCamera, AimLooksAtTheTargetAndDampsTheTurn) {
    testing_support::TestWorld world(0.02f);
    Rig rig;
    // With the body off the camera stays where it is placed, so any change in the output comes
    // from the aim.
    rig.vcam.body().mode = VirtualCamera::BodySettings::Mode::None;
    rig.vcam.transform().SetPosition({0, 0, -10});
    world.Step();
    EXPECT_EQ(rig.brain.transform().forward(), Vector3::forward);

    rig.target.SetPosition({10, 0, 0}); // 45 degrees to the right
    world.Step();
    const float yaw = rig.brain.transform().eulerAngles().y;
    // Loose bounds: the turn has started but is not finished after one frame. The exact angle
    // would depend on the damping formula.
    EXPECT_GT(yaw, 0.5f);
    EXPECT_LT(yaw, 44.0f);
    world.StepSeconds(2.0f);
    EXPECT_EQ(rig.brain.transform().forward(), Vector3(1, 0, 1).Normalized());
}

TEST(VirtualCamera, NoiseMovesByProfileTimesAmplitudeGain) {
    // Same noise clock for every gain, so the corrections compare directly.
    std::vector<CameraState> states;
    for (float gain : {0.0f, 1.0f, 2.0f}) {
        testing_support::TestWorld world;
        Rig rig;
        auto& noise = rig.vcam.AddNoise();
        noise.SetNoiseProfile(SineProfile());
        noise.SetAmplitudeGain(gain);
        world.Step(7);
        // Stores a copy, which is needed because the camera goes away with its world at the end of
        // each pass.
        states.push_back(rig.vcam.state());
    }
    EXPECT_EQ(states[0].positionCorrection, Vector3::zero);
    EXPECT_EQ(states[0].orientationCorrection, Quaternion::identity);
    EXPECT_GT(states[1].positionCorrection.Magnitude(), 0.01f);
    // Noise is linear in the gain, so doubling it doubles the offset exactly.
    EXPECT_EQ(states[2].positionCorrection, states[1].positionCorrection * 2.0f);
    EXPECT_NE(states[1].orientationCorrection, Quaternion::identity);
    // Raw pose is untouched by the shake.
    EXPECT_EQ(states[1].rawPosition, states[0].rawPosition);
}

TEST(VirtualCamera, FrequencyGainScalesTheNoiseClock) {
    testing_support::TestWorld world(0.1f);
    Rig rig;
    auto& noise = rig.vcam.AddNoise();
    noise.SetNoiseProfile(SineProfile());
    noise.SetFrequencyGain(0.5f);
    // Four of the five steps count: 4 x 0.1 s x 0.5 = 0.2.
    world.Step(5); // the first frame has no time behind it
    EXPECT_NEAR(noise.noiseTime(), 0.2f, 1e-5f);
    EXPECT_EQ(&rig.vcam.AddNoise(), &noise); // one noise stage per camera
}

TEST(VirtualCamera, ExtensionsRunAfterEachStageAndTheAimSeesTheBodyCorrection) {
    testing_support::TestWorld world;
    Rig rig;
    // Without damping the pose is settled on each frame, so the checks below can use exact
    // numbers.
    rig.vcam.body().damping = Vector3::zero;
    rig.vcam.aim().horizontalDamping = rig.vcam.aim().verticalDamping = 0.0f;
    auto& recorder = rig.vcam.sceneObject().AddComponent<StageRecorder>();
    // Added to the raw (0, 5, -10), this puts the output at (10, 0, -10), level with the target
    // and to its right.
    recorder.bodyShift = {10, -5, 0};
    world.Step(3);

    const std::vector<CameraStage> once = {CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                           CameraStage::Finalize};
    // Three frames of four stages.
    ASSERT_EQ(recorder.stages.size(), 12u);
    EXPECT_EQ(std::vector<CameraStage>(recorder.stages.begin(), recorder.stages.begin() + 4), once);
    EXPECT_EQ(recorder.correctionSeenAtAim, Vector3(10, -5, 0));
    // Output carries the correction; the camera's own transform keeps the raw pose, so the
    // correction does not pile up frame after frame.
    EXPECT_EQ(rig.output(), Vector3(10, 0, -10));
    EXPECT_EQ(rig.vcam.transform().position(), Vector3(0, 5, -10));
    // The aim looks at the target from the shifted position.
    EXPECT_EQ(rig.brain.transform().forward(), Vector3(-10, 0, 10).Normalized());

    // A disabled extension is no longer called, and its shift is gone on the next frame because
    // the correction is not carried over.
    recorder.SetEnabled(false);
    world.Step();
    EXPECT_EQ(recorder.stages.size(), 12u);
    EXPECT_EQ(rig.output(), Vector3(0, 5, -10));
}

TEST(VirtualCamera, WarpedTargetKeepsTheDampedOffset) {
    testing_support::TestWorld world;
    Rig rig;
    rig.vcam.body().damping = {2, 2, 2};
    world.Step();
    rig.target.SetPosition({0, 0, 500});
    // Tells the camera how far the target jumped, so it moves its damping history by the same
    // amount. Without this call the jump would look like fast motion, and with 2 s of damping the
    // camera would trail far behind. The expected z is 500 - 10 = 490.
    rig.vcam.OnTargetObjectWarped(rig.target, {0, 0, 500});
    world.Step();
    EXPECT_EQ(rig.output(), Vector3(0, 5, 490));
}

TEST(VirtualCamera, NewFollowTargetSnapsInsteadOfSwinging) {
    testing_support::TestWorld world;
    Rig rig;
    // Strong damping, so a camera that swung over to the new target would still be far from x =
    // 100 after one step.
    rig.vcam.body().damping = {2, 2, 2};
    world.Step();
    auto& other = SceneObject::Create("Other").transform();
    other.SetPosition({100, 0, 0});
    // Changing the target drops the damping history, so the next frame is treated like a first
    // one.
    rig.vcam.SetFollow(&other);
    world.Step();
    EXPECT_EQ(rig.output(), Vector3(100, 5, -10));
}
