#pragma once
// A list of mode rows handed to CameraManager in one go.
#include <vector>

#include "game/camera/CameraData.h"

namespace convoy {

class CameraList {
public:
    CameraList() = default;
    explicit CameraList(std::vector<CameraData> cameraDataList) : m_CameraDataList(std::move(cameraDataList)) {}

    const std::vector<CameraData>& CameraDataList() const { return m_CameraDataList; }

    // The camera of the first row for the mode, null when no row has it (or its camera is gone).
    // Always true: a missing mode is not an error for the callers.
    bool TryGetCamera(CameraMode cameraMode, engine::VirtualCamera*& vCam) const;

private:
    std::vector<CameraData> m_CameraDataList;
};

} // namespace convoy
