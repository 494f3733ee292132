/*
 * Sets up one tank model and answers for its muzzle; each editor reference is optional, so a model
 * without a hit target, colour changer, wheel or muzzle just skips that step or falls back.
 */
#include "game/character/Tank.h"

#include "game/ui/RendererColorChanger.h"

namespace convoy {

void Tank::Init(engine::Transform& parent, engine::Color32 bodyColor) {
    if (HitTarget* hitTarget = m_HitTarget.Get()) hitTarget->SetTarget(&parent);
    if (RendererColorChanger* changer = m_ColorChanger.Get()) changer->SetColor(bodyColor);
}

void Tank::SetWheelActive(bool isActive) {
    for (const auto& wheel : m_WheelList)
        if (Wheel* w = wheel.Get()) w->SetActive(isActive);
}

engine::Vector3 Tank::ShotPoint() const {
    if (const engine::Transform* point = m_ShotPoint.Get()) return point->position();
    return transform().position();
}

} // namespace convoy
