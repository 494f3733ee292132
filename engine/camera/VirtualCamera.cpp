/*
 * Runs the virtual camera pipeline and keeps the shared list of enabled cameras. UpdateCameraState
 * starts a new state from the transform, passes it through the stages and extensions, then stores
 * it and writes the raw pose back. Damping history lives in two places: m_DampedTargetPosition for
 * the body, the transform's own rotation for the aim. m_PreviousStateIsValid tells whether that
 * history may be used.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

std::vector<Ref<VirtualCamera>>& EnabledCameras() {
    static std::vector<Ref<VirtualCamera>> cameras;
    return cameras;
}
std::uint64_t g_NextActivationOrder = 0;

// Share of `amount` covered in deltaTime when dampTime seconds cover 99% of it.
float Damp(float amount, float dampTime, float deltaTime) {
    // A negative deltaTime returns the whole amount, which is how a snap is done; a deltaTime of 0
    // covers nothing.
    if (dampTime <= 0.0f || deltaTime < 0.0f) return amount;
    constexpr float kLogNegligibleResidual = 4.605170186f; // -ln(0.01)
    // Exponential decay makes the result independent of the step size. With amount 10 and dampTime
    // 1, a step of 0.5 covers 9 and a second one 0.9 of the remaining 1, the same 9.9 as a single
    // step of 1.
    return amount * (1.0f - PortableMath::Exp(-kLogNegligibleResidual * deltaTime / dampTime));
}

} // namespace

void VirtualCamera::MoveToTopOfPrioritySubqueue() { m_ActivationOrder = ++g_NextActivationOrder; }

void VirtualCamera::SetFollow(Transform* target) {
    // The damped position belongs to the old target, so it is dropped; setting the same target
    // again keeps the damping.
    if (m_Follow.Get() != target) m_PreviousStateIsValid = false;
    m_Follow = target;
}

// The history stays valid here, so the aim swings to the new target with its usual damping.
void VirtualCamera::SetLookAt(Transform* target) { m_LookAt = target; }

CameraNoise* VirtualCamera::GetNoise() const { return GetComponent<CameraNoise>(); }

CameraNoise& VirtualCamera::AddNoise() {
    if (CameraNoise* noise = GetNoise()) return *noise;
    return sceneObject().AddComponent<CameraNoise>();
}

void VirtualCamera::OnTargetObjectWarped(const Transform& target, const Vector3& positionDelta) {
    if (m_Follow.Get() != &target) return;
    // Shifting the damped position with the target keeps the lag between them: a target at 10 with
    // a damped 8, warped by 100, becomes 110 and 108. The transform moves too because the next
    // pipeline run starts from it.
    m_DampedTargetPosition += positionDelta;
    m_State.rawPosition += positionDelta;
    transform().SetPosition(transform().position() + positionDelta);
}

void VirtualCamera::AddExtension(CameraExtension& extension) {
    // A second entry would run the extension twice per stage.
    for (const auto& e : m_Extensions)
        if (e.Get() == &extension) return;
    m_Extensions.emplace_back(&extension);
}

void VirtualCamera::RemoveExtension(CameraExtension& extension) {
    std::erase_if(m_Extensions, [&](const Ref<CameraExtension>& e) { return e.Get() == &extension || !e; });
}

// Appends to out without clearing it, so a caller reusing the vector must empty it first.
void VirtualCamera::GetActiveCameras(std::vector<VirtualCamera*>& out) {
    auto& cameras = EnabledCameras();
    std::erase_if(cameras, [](const Ref<VirtualCamera>& c) { return !c; });
    for (const auto& c : cameras)
        if (c->isActiveAndEnabled()) out.push_back(c.Get());
}

void VirtualCamera::Awake() { m_State = InitialState(Vector3::up); }

void VirtualCamera::OnEnable() {
    auto& cameras = EnabledCameras();
    if (std::none_of(cameras.begin(), cameras.end(), [this](const Ref<VirtualCamera>& c) { return c.Get() == this; }))
        cameras.emplace_back(this);
    MoveToTopOfPrioritySubqueue();
    // Whatever it did before, it stood by since.
    m_PreviousStateIsValid = false;
}

void VirtualCamera::OnDisable() {
    std::erase_if(EnabledCameras(), [this](const Ref<VirtualCamera>& c) { return c.Get() == this || !c; });
}

// Corrections begin at zero and identity on each run, while the pose comes from the transform, so
// a stage that returns early leaves that pose as it was.
CameraState VirtualCamera::InitialState(const Vector3& worldUp) const {
    CameraState state;
    state.lens = m_Lens;
    state.referenceUp = worldUp;
    state.rawPosition = transform().position();
    state.rawOrientation = transform().rotation();
    if (Transform* target = m_LookAt.Get()) {
        state.referenceLookAt = target->position() + m_Aim.trackedObjectOffset;
        state.hasLookAt = true;
    }
    return state;
}

void VirtualCamera::UpdateCameraState(const Vector3& worldUp, float deltaTime) {
    // The negative value is passed to every stage and extension as the sign to ignore history.
    if (!m_PreviousStateIsValid) deltaTime = -1.0f;
    CameraState state = InitialState(worldUp);

    BodyStage(state, deltaTime);
    InvokeExtensions(CameraStage::Body, state, deltaTime);
    AimStage(state, deltaTime);
    InvokeExtensions(CameraStage::Aim, state, deltaTime);
    if (CameraNoise* noise = GetNoise()) noise->MutateCameraState(state, deltaTime);
    InvokeExtensions(CameraStage::Noise, state, deltaTime);
    InvokeExtensions(CameraStage::Finalize, state, deltaTime);

    m_State = state;
    // The next run reads this pose back through InitialState, and the aim damps from this
    // rotation.
    transform().SetPositionAndRotation(state.rawPosition, state.rawOrientation);
    m_PreviousStateIsValid = true;
}

void VirtualCamera::InvokeExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    // By index: an extension may connect another one from inside its callback.
    for (std::size_t i = 0; i < m_Extensions.size(); ++i) {
        // Taken out as a pointer before the call, since connecting another extension may
        // reallocate the vector. The size is read again on each pass, so the new one already runs
        // in this stage.
        CameraExtension* extension = m_Extensions[i].Get();
        if (extension && extension->isActiveAndEnabled())
            extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
    }
}

Quaternion VirtualCamera::BindingRotation(const Transform& target, const Vector3& worldUp) const {
    switch (m_Body.binding) {
    case BodySettings::Binding::WorldSpace: return Quaternion::identity;
    case BodySettings::Binding::LockToTarget: return target.rotation();
    case BodySettings::Binding::LockToTargetWithWorldUp: {
        const Vector3 forward = Vector3::ProjectOnPlane(target.forward(), worldUp);
        // A target facing straight along the up axis has no heading left after projection, so the
        // offset falls back to world axes.
        if (forward.SqrMagnitude() < 1e-8f) return Quaternion::identity;
        return Quaternion::LookRotation(forward, worldUp);
    }
    }
    return Quaternion::identity;
}

void VirtualCamera::BodyStage(CameraState& state, float deltaTime) {
    if (m_Body.mode != BodySettings::Mode::FollowOffset) return;
    Transform* target = m_Follow.Get();
    if (!target) return;

    const Vector3 targetPosition = target->position();
    const Quaternion binding = BindingRotation(*target, state.referenceUp);
    if (deltaTime < 0.0f) {
        // Dropping the lag puts the camera exactly at its offset.
        m_DampedTargetPosition = targetPosition;
    } else {
        // Damp the target's move in the binding's axes, so "sideways" and "behind" keep their
        // meaning when the offset is target-local.
        Vector3 local = Quaternion::Inverse(binding) * (targetPosition - m_DampedTargetPosition);
        local.x = Damp(local.x, m_Body.damping.x, deltaTime);
        local.y = Damp(local.y, m_Body.damping.y, deltaTime);
        local.z = Damp(local.z, m_Body.damping.z, deltaTime);
        m_DampedTargetPosition += binding * local;
    }
    // Only the target's movement is damped. The offset uses the current binding, so with a
    // target-local binding a turn of the target swings the camera round at once.
    state.rawPosition = m_DampedTargetPosition + binding * m_Body.followOffset;
}

void VirtualCamera::AimStage(CameraState& state, float deltaTime) {
    if (m_Aim.mode != AimSettings::Mode::Composer || !state.hasLookAt) return;
    const Vector3 toTarget = state.referenceLookAt - state.correctedPosition();
    // With the target practically at the camera there is no direction to look in, so the current
    // rotation stays.
    if (toTarget.SqrMagnitude() < 1e-8f) return;

    const Vector3 up = state.referenceUp.Normalized() == Vector3::zero ? Vector3::up : state.referenceUp.Normalized();
    // Both dampings must be off to take this path; if just one is, Damp returns the full change
    // for that axis below.
    if (deltaTime < 0.0f || (m_Aim.horizontalDamping <= 0.0f && m_Aim.verticalDamping <= 0.0f)) {
        state.rawOrientation = Quaternion::LookRotation(toTarget, up);
        return;
    }

    // Yaw and pitch about the reference up, damped separately, measured in a frame where up is +y.
    const Quaternion toUpFrame = Quaternion::FromToRotation(up, Vector3::up);
    auto yawPitch = [&](const Vector3& worldDirection) {
        // Yaw is 0 along +z and grows towards +x. Pitch is negated, so looking up is negative: d.y
        // = 0.5 gives -30 degrees. The clamp keeps rounding from pushing Asin out of its domain.
        const Vector3 d = (toUpFrame * worldDirection).Normalized();
        return Vector2{PortableMath::Atan2(d.x, d.z) * Mathf::Rad2Deg,
                       -PortableMath::Asin(Mathf::Clamp(d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg};
    };
    const Vector2 previous = yawPitch(state.rawOrientation * Vector3::forward);
    const Vector2 desired = yawPitch(toTarget);
    // DeltaAngle takes the short way round: from 170 to -170 degrees it turns by +20, not -340.
    // Pitch stays within -90 to 90, so a plain difference is enough.
    const float yaw = previous.x + Damp(Mathf::DeltaAngle(previous.x, desired.x), m_Aim.horizontalDamping, deltaTime);
    const float pitch = previous.y + Damp(desired.y - previous.y, m_Aim.verticalDamping, deltaTime);
    // Rebuilt with zero roll and turned back out of the up frame, which keeps the horizon level
    // with the reference up.
    state.rawOrientation = Quaternion::Inverse(toUpFrame) * Quaternion::Euler(pitch, yaw, 0.0f);
}

} // namespace engine
