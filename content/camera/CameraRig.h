#pragma once
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"

namespace convoy::content {

class RoadFraming;

struct CameraRig {
    CameraManager& manager;
    engine::Camera& output;
    // Wants the road's middle once the course exists.
    RoadFraming& framing;
};

// The output camera with its brain, the run camera that follows the squad from behind and
// above (portrait framing, the squad in the lower third) and sideways only partly, its
// extensions (the goal's pull-back and swing, the crash shake), and the manager.
// The stage manager points the run camera at the squad when it initialises.
CameraRig BuildCameraRig(engine::Transform* parent);

} // namespace convoy::content
