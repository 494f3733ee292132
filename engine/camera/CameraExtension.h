#pragma once
// A behaviour on a virtual camera's object that joins the camera's pipeline. After each
// stage (Body, Aim, Noise, Finalize, in that order) the camera calls every connected, active
// and enabled extension with the state so far; an extension typically adds to
// state.positionCorrection. Later stages see earlier corrections: the aim looks from the
// corrected position.
#include "engine/camera/CameraState.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class VirtualCamera;

enum class CameraStage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

class CameraExtension : public Behaviour {
public:
    // The virtual camera on this object, or null.
    VirtualCamera* virtualCamera() const;

    virtual void PostPipelineStageCallback(VirtualCamera& vcam, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;

    // Connects to the virtual camera on this object (add the VirtualCamera first, or build the
    // object inside a template, where behaviours wake after the build). Subclasses that override
    // Awake call this first unless they mean not to join the pipeline.
    void Awake() override;
    void OnDestroy() override;

protected:
    void ConnectToVcam(bool connect);
};

} // namespace engine
