/*
 * Connects an extension to the virtual camera on its own object when it wakes and disconnects it
 * when destroyed; with no such camera, both do nothing.
 */
#include "engine/camera/CameraExtension.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"

namespace engine {

VirtualCamera* CameraExtension::virtualCamera() const { return GetComponent<VirtualCamera>(); }

void CameraExtension::Awake() { ConnectToVcam(true); }

void CameraExtension::OnDestroy() { ConnectToVcam(false); }

void CameraExtension::ConnectToVcam(bool connect) {
    VirtualCamera* vcam = virtualCamera();
    if (!vcam) return;
    if (connect)
        vcam->AddExtension(*this);
    else
        vcam->RemoveExtension(*this);
}

} // namespace engine
