#pragma once
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"

namespace convoy::content {

struct CameraRig {
    CameraManager& manager;
    engine::Camera& output;
};

// The output camera with its brain, the run camera that follows the squad from behind and
// above (portrait framing, the squad in the lower third), its extensions, and the manager.
// The stage manager points the run camera at the squad when it initialises.
CameraRig BuildCameraRig(engine::Transform* parent);

} // namespace convoy::content
