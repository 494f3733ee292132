#pragma once
// The brain sits on the output camera's object. Each frame (after LateUpdate, or when asked
// in Manual mode) it picks the live virtual camera, blends towards it when it changed, runs
// the pipelines of the cameras it needs and writes the result to its own transform and to
// the Camera component's lens.
//
// A change of live camera raises CameraActivatedEvent(incoming, outgoing) and then, when the
// change is a cut (the chosen blend is a cut or has no time, or there was no camera before),
// CameraCutEvent(brain). A new camera interrupting a blend blends from the running blend.
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;

class CameraBrain : public Behaviour {
public:
    enum class UpdateMethod {
        LateUpdate, // every frame, after every LateUpdate
        Manual,     // only through ManualUpdate
    };
    // A blend for one pair of cameras, matched by scene object name; an empty name is any camera.
    // The first exact pair wins, then (from, any), then (any, to).
    struct CustomBlend {
        std::string from;
        std::string to;
        CameraBlendDefinition blend;
    };

    CameraBrain() = default;
    ~CameraBrain() override;

    const CameraBlendDefinition& defaultBlend() const { return m_DefaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_DefaultBlend = blend; }
    std::vector<CustomBlend>& customBlends() { return m_CustomBlends; }
    // The blend used for a change from `from` (null: none) to `to`.
    CameraBlendDefinition LookupBlend(const VirtualCamera* from, const VirtualCamera& to) const;

    UpdateMethod updateMethod() const { return m_UpdateMethod; }
    void SetUpdateMethod(UpdateMethod method) { m_UpdateMethod = method; }
    Vector3 worldUp() const { return m_WorldUp; }
    void SetWorldUp(const Vector3& up) { m_WorldUp = up; }

    // One brain step of deltaTime seconds, whatever the update method.
    void ManualUpdate(float deltaTime);

    // The live camera chosen by the last step (the incoming one during a blend), or null.
    VirtualCamera* ActiveVirtualCamera() const { return m_Active.Get(); }
    bool IsBlending() const { return m_Blend != nullptr; }
    const CameraBlend* ActiveBlend() const { return m_Blend.get(); }
    // The active camera, or (unless dominantOnly) any camera taking part in the running blend.
    bool IsLive(const VirtualCamera& camera, bool dominantOnly = false) const;

    // The state last written to the output.
    const CameraState& CurrentCameraState() const { return m_Output; }
    // The Camera component on this object, or null.
    Camera* OutputCamera() const;

    Event<CameraBrain*> CameraCutEvent;
    Event<VirtualCamera*, VirtualCamera*> CameraActivatedEvent; // (incoming, outgoing or null)

    void Awake() override;
    void OnEnable() override;

private:
    static void InstallHook();
    static void LateUpdateAll();
    VirtualCamera* ChooseLiveCamera() const;
    void UpdateCamera(VirtualCamera& camera, float deltaTime);
    void WriteOutput();

    CameraBlendDefinition m_DefaultBlend;
    std::vector<CustomBlend> m_CustomBlends;
    UpdateMethod m_UpdateMethod = UpdateMethod::LateUpdate;
    Vector3 m_WorldUp = Vector3::up;

    Ref<VirtualCamera> m_Active;
    std::unique_ptr<CameraBlend> m_Blend;
    CameraState m_Output;
    // Cameras updated by the previous step keep their damping; others start fresh.
    std::vector<Ref<VirtualCamera>> m_UpdatedLastStep;
    std::vector<Ref<VirtualCamera>> m_UpdatedThisStep;
    std::vector<VirtualCamera*> m_ToUpdate; // this step only; kept for its capacity
};

} // namespace engine
