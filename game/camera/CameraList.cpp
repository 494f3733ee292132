/*
 * Scans the rows in order and settles on the first with the mode, even if its camera is gone.
 */
#include "game/camera/CameraList.h"

namespace convoy {

bool CameraList::TryGetCamera(CameraMode cameraMode, engine::VirtualCamera*& vCam) const {
    vCam = nullptr;
    for (const auto& data : m_CameraDataList) {
        if (data.Mode() == cameraMode) {
            vCam = data.VCam().Get();
            break;
        }
    }
    return true;
}

} // namespace convoy
