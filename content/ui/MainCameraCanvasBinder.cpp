/*
 * Polls each frame until the canvas has a world camera; one that is already set is left alone.
 */
#include "content/ui/MainCameraCanvasBinder.h"

#include "engine/render/Camera.h"

namespace convoy::content {

void MainCameraCanvasBinder::Update() {
    engine::Canvas* canvas = m_Canvas.Get();
    if (!canvas || canvas->worldCamera()) return;
    if (engine::Camera* camera = engine::Camera::main()) canvas->SetWorldCamera(camera);
}

} // namespace convoy::content
