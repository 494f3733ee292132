#pragma once
// One row of the mode table: which virtual camera films which mode.
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "game/camera/CameraMode.h"

namespace convoy {

class CameraData {
public:
    CameraData() = default;
    CameraData(CameraMode mode, engine::VirtualCamera* vCam) : m_Mode(mode), m_VCam(vCam) {}

    CameraMode Mode() const { return m_Mode; }
    // Reads empty once the camera is destroyed.
    const engine::Ref<engine::VirtualCamera>& VCam() const { return m_VCam; }

private:
    CameraMode m_Mode = CameraMode::Run;
    engine::Ref<engine::VirtualCamera> m_VCam;
};

} // namespace convoy
