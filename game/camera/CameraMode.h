#pragma once

namespace convoy {

enum class CameraMode {
    Run = 0,
};

} // namespace convoy
