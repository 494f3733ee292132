#pragma once
// A virtual camera: a recipe for where the real camera should be. The CameraBrain on the
// output camera makes the highest-priority active one live (ties: the most recently enabled)
// and runs its pipeline once per frame:
//   Body     place the camera at a follow offset from the follow target, damped per axis;
//   Aim      turn it towards the look-at target (damped yaw and pitch), or keep its rotation;
//   Noise    shake it through a CameraNoise component on the same object, if there is one;
//   Finalize last corrections.
// Extensions (CameraExtension) run after each stage. The raw pose is written back to this
// object's transform; corrections only go to the state.
//
// Cameras that are not live are not updated. A camera that becomes live after standing by
// (or whose follow target changed) starts without damping: it snaps into place.
#include <cstdint>
#include <vector>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/LensSettings.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {

class VirtualCamera : public Behaviour {
public:
    struct BodySettings {
        enum class Mode {
            None,         // keep the transform's position
            FollowOffset, // keep followOffset from the follow target
        };
        enum class Binding {
            WorldSpace,              // offset in world axes
            LockToTarget,            // offset in the target's local axes
            LockToTargetWithWorldUp, // the target's yaw only
        };
        Mode mode = Mode::FollowOffset;
        Binding binding = Binding::WorldSpace;
        Vector3 followOffset{0.0f, 0.0f, -10.0f};
        // Seconds to cover most (99%) of a target move, per axis of the binding space; 0 = rigid.
        Vector3 damping{1.0f, 1.0f, 1.0f};
    };
    struct AimSettings {
        enum class Mode {
            None,     // keep the transform's rotation
            Composer, // look at the look-at target
        };
        Mode mode = Mode::Composer;
        // Added to the target's position, in world axes, to give the point looked at.
        Vector3 trackedObjectOffset = Vector3::zero;
        // Seconds to cover most of a yaw / pitch change; 0 = rigid.
        float horizontalDamping = 0.5f;
        float verticalDamping = 0.5f;
    };

    static constexpr int DEFAULT_PRIORITY = 10;

    VirtualCamera() = default;

    int priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    // Among cameras of equal priority the one moved to the top last wins; enabling does it.
    void MoveToTopOfPrioritySubqueue();
    std::uint64_t activationOrder() const { return m_ActivationOrder; }

    Transform* follow() const { return m_Follow.Get(); }
    void SetFollow(Transform* target);
    Transform* lookAt() const { return m_LookAt.Get(); }
    void SetLookAt(Transform* target);

    LensSettings& lens() { return m_Lens; }
    const LensSettings& lens() const { return m_Lens; }
    void SetLens(const LensSettings& lens) { m_Lens = lens; }
    BodySettings& body() { return m_Body; }
    const BodySettings& body() const { return m_Body; }
    AimSettings& aim() { return m_Aim; }
    const AimSettings& aim() const { return m_Aim; }

    // The noise stage component on this object, or null; AddNoise adds one if missing.
    CameraNoise* GetNoise() const;
    CameraNoise& AddNoise();

    // The state of the last pipeline run (before the first run: the transform's pose and lens).
    const CameraState& state() const { return m_State; }

    // False makes the next update ignore damping and the previous pose.
    bool previousStateIsValid() const { return m_PreviousStateIsValid; }
    void SetPreviousStateIsValid(bool valid) { m_PreviousStateIsValid = valid; }

    // The target jumped by positionDelta (a teleport, a course rebuild): move the damped state
    // with it so the camera does not swing across the gap.
    void OnTargetObjectWarped(const Transform& target, const Vector3& positionDelta);

    // Runs the pipeline. The brain calls it; tests may too. A negative deltaTime means no damping.
    void UpdateCameraState(const Vector3& worldUp, float deltaTime);

    // Extensions connected to this camera, in connection order (entries may be empty).
    void AddExtension(CameraExtension& extension);
    void RemoveExtension(CameraExtension& extension);

    // Every camera that is currently enabled on an active object, in enable order.
    static void GetActiveCameras(std::vector<VirtualCamera*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InvokeExtensions(CameraStage stage, CameraState& state, float deltaTime);
    void BodyStage(CameraState& state, float deltaTime);
    void AimStage(CameraState& state, float deltaTime);
    Quaternion BindingRotation(const Transform& target, const Vector3& worldUp) const;
    CameraState InitialState(const Vector3& worldUp) const;

    int m_Priority = DEFAULT_PRIORITY;
    std::uint64_t m_ActivationOrder = 0;
    Ref<Transform> m_Follow;
    Ref<Transform> m_LookAt;
    LensSettings m_Lens;
    BodySettings m_Body;
    AimSettings m_Aim;
    std::vector<Ref<CameraExtension>> m_Extensions;

    CameraState m_State;
    bool m_PreviousStateIsValid = false;
    // Body damping follows a lagging copy of the target position.
    Vector3 m_DampedTargetPosition = Vector3::zero;
};

} // namespace engine
