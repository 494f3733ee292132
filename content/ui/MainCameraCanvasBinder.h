#pragma once
// Puts a camera-space canvas in front of the main camera as soon as there is one. The win
// panel's confetti lives on such a canvas: placed in the camera's view, it flies in the
// world with real gravity.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Canvas.h"

namespace convoy::content {

class MainCameraCanvasBinder : public engine::Behaviour {
public:
    // Editor-set.
    void SetCanvas(engine::Canvas* canvas) { m_Canvas = canvas; }

    void Update() override;

private:
    engine::Ref<engine::Canvas> m_Canvas;
};

} // namespace convoy::content
