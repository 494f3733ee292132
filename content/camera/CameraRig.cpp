#include "content/camera/CameraRig.h"
#include "content/camera/RoadFraming.h"

#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/camera/VcamOffsetLerp.h"
#include "game/camera/VcamShake.h"
#include "game/camera/VcamSwingX.h"

namespace convoy::content {

using engine::SceneObject;
using engine::Vector3;

namespace {
// Framing, in one place. Behind and above the squad, looking a little ahead of it so the
// road to come fills the upper two thirds of a portrait screen.
constexpr Vector3 kFollowOffset{0.0f, 15.0f, -14.0f};
constexpr Vector3 kLookAhead{0.0f, 0.0f, 9.0f};
constexpr Vector3 kFollowDamping{0.4f, 0.3f, 0.15f};
constexpr float kFieldOfView = 58.0f;
// Share of the squad's side step the camera takes: at the road's edge both gates of a row
// and the far kerb stay in view, and the squad still never leaves the picture.
constexpr float kSideFollowShare = 0.3f;
// The clear: the camera rises and backs off over most of the goal staging, and swings a
// little to one side so the squad and the money drums read in depth.
constexpr Vector3 kGoalPullBack{0.0f, 5.0f, -7.0f};
constexpr float kGoalPullBackSeconds = 1.1f;
constexpr float kGoalSwingX = 3.0f; // either side of the middle, at swing 0 and 1
// A crash rumbles for this long.
constexpr float kShakeSeconds = 0.25f;
constexpr float kFarClip = 400.0f;
const engine::Color kSky{0.53f, 0.78f, 0.96f, 1.0f};

// A short rumble for crashes and breaking drums.
std::shared_ptr<engine::NoiseSettings> ShakeProfile() {
    // Position noise is set on x and y and rotation noise on z; the other axes keep their
    // defaults.
    auto noise = std::make_shared<engine::NoiseSettings>();
    engine::NoiseSettings::TransformNoiseParams pos;
    pos.x = {18.0f, 0.35f, engine::NoiseSettings::Shape::Perlin};
    pos.y = {21.0f, 0.25f, engine::NoiseSettings::Shape::Perlin};
    noise->positionNoise.push_back(pos);
    engine::NoiseSettings::TransformNoiseParams rot;
    rot.z = {12.0f, 1.2f, engine::NoiseSettings::Shape::Perlin};
    noise->orientationNoise.push_back(rot);
    return noise;
}
} // namespace

CameraRig BuildCameraRig(engine::Transform* parent) {
    // Fields are wired before the behaviours wake, as an editor scene would have them.
    engine::World::Get().BeginBuild();
    auto& outputObject = SceneObject::Create("Main Camera", parent);
    outputObject.tag = "MainCamera";
    auto& camera = outputObject.AddComponent<engine::Camera>();
    camera.SetFieldOfView(kFieldOfView);
    camera.SetFarClipPlane(kFarClip);
    camera.SetBackgroundColor(kSky);
    auto& brain = outputObject.AddComponent<engine::CameraBrain>();
    brain.SetDefaultBlend({engine::CameraBlendDefinition::Style::EaseInOut, 0.8f});

    auto& runObject = SceneObject::Create("RunCamera", parent);
    runObject.transform().SetPosition(kFollowOffset);
    auto& run = runObject.AddComponent<engine::VirtualCamera>();
    run.body().mode = engine::VirtualCamera::BodySettings::Mode::FollowOffset;
    run.body().binding = engine::VirtualCamera::BodySettings::Binding::WorldSpace;
    run.body().followOffset = kFollowOffset;
    run.body().damping = kFollowDamping;
    run.aim().mode = engine::VirtualCamera::AimSettings::Mode::Composer;
    run.aim().trackedObjectOffset = kLookAhead;
    run.aim().horizontalDamping = 0.2f;
    run.aim().verticalDamping = 0.2f;
    engine::LensSettings lens = run.lens();
    lens.fieldOfView = kFieldOfView;
    lens.farClipPlane = kFarClip;
    run.SetLens(lens);
    runObject.AddComponent<engine::CameraNoise>();
    auto& shake = runObject.AddComponent<VcamShake>();
    shake.SetNoiseProfile(ShakeProfile());
    shake.SetTime(kShakeSeconds);
    auto& pullBack = runObject.AddComponent<VcamOffsetLerp>();
    pullBack.SetStartOffset(Vector3::zero);
    pullBack.SetEndOffset(kGoalPullBack);
    pullBack.SetMoveTime(kGoalPullBackSeconds);
    // The swing moves along the road's cross axis: world x, held by an unturned reference.
    auto& swingReference = SceneObject::Create("RunCameraSwingAxis", parent);
    auto& swing = runObject.AddComponent<VcamSwingX>();
    swing.SetRotReference(&swingReference.transform());
    swing.SetLeftPosX(-kGoalSwingX);
    swing.SetRightPosX(kGoalSwingX);
    auto& framing = runObject.AddComponent<RoadFraming>();
    framing.SetFollowShare(kSideFollowShare);

    auto& manager = SceneObject::Create("CameraManager", parent).AddComponent<CameraManager>();
    manager.SetCamera(&brain);
    manager.SetCameraDataList({CameraData(CameraMode::Run, &run)});
    manager.SetDefaultMode(CameraMode::Run);
    engine::World::Get().EndBuild();
    return {manager, camera, framing};
}

} // namespace convoy::content
