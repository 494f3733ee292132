/*
 * Turns the safe area from pixels into anchors, which are fractions of the screen's width and
 * height.
 */
#include "game/ui/PaddingSafeArea.h"

#include "engine/input/Input.h"

namespace convoy {

void PaddingSafeArea::Awake() { m_Rect = &engine::RectTransform::Of(sceneObject()); }

void PaddingSafeArea::CheckSafeArea() {
    const engine::DeviceOrientation orientation = engine::Input::deviceOrientation();
    // m_PrevOrientation begins as Unknown, so the first call gets through whatever the device
    // reports.
    if (orientation != engine::DeviceOrientation::Unknown && orientation == m_PrevOrientation) return;
    m_PrevOrientation = orientation;
    engine::RectTransform* rect = m_Rect.Get();
    if (!rect) return;
    const engine::Rect area = engine::Screen::safeArea();
    const engine::Resolution resolution = engine::Screen::currentResolution();
    const float width = static_cast<float>(resolution.width);
    const float height = static_cast<float>(resolution.height);
    // With no extra size, the anchors alone set the extent.
    rect->SetSizeDelta(engine::Vector2::zero);
    // On a screen 2000 pixels high, an area from y 100 to 1900 gives anchors 0.95 and 0.05.
    rect->SetAnchorMax({area.xMax() / width, area.yMax() / height});
    rect->SetAnchorMin({area.xMin() / width, area.yMin() / height});
}

} // namespace convoy
