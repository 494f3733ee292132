/*
 * Moves a gauge to the screen point of a world target and passes values to its fill image. The
 * three engine callbacks all end in Follow, but only the one matching m_UpdateType acts, so the
 * gauge moves once per chosen tick. The setters also call Follow directly, so a changed camera,
 * target or mode shows without waiting for that tick.
 */
#include "game/ui/UIGauge.h"

namespace convoy {

void UIGauge::Awake() {
    if (engine::Image* bar = m_Bar.Get()) bar->SetFillAmount(0);
}

void UIGauge::SetValue(float value) {
    if (engine::Image* bar = m_Bar.Get()) bar->SetFillAmount(value);
}

void UIGauge::SetCamera(engine::Camera* camera) {
    m_Camera = camera;
    if (m_IsFollowActive && HasCameraAndTarget()) Follow();
}

void UIGauge::SetTarget(engine::Transform* target) {
    m_FollowUpTarget = target;
    if (m_IsFollowActive && HasCameraAndTarget()) Follow();
}

void UIGauge::SetUpdateType(UpdateType updateType) {
    m_UpdateType = updateType;
    if (m_IsFollowActive && HasCameraAndTarget()) Follow();
}

void UIGauge::SetFollowActive(bool isActive) {
    if (!HasCameraAndTarget()) return;
    m_IsFollowActive = isActive;
    if (isActive) Follow();
}

void UIGauge::Follow() {
    const engine::Camera* camera = m_Camera.Get();
    const engine::Transform* target = m_FollowUpTarget.Get();
    // The references are checked again here, since Follow is public and the callbacks test only
    // the active flag.
    if (!camera || !target) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(target->position());
    engine::Transform& own = transform();
    // Only x and y come from the projection; the projected z is dropped.
    own.SetPosition({screen.x, screen.y, own.position().z});
}

void UIGauge::Update() {
    if (m_IsFollowActive && m_UpdateType == UpdateType::Update) Follow();
}

void UIGauge::LateUpdate() {
    if (m_IsFollowActive && m_UpdateType == UpdateType::LateUpdate) Follow();
}

void UIGauge::FixedUpdate() {
    if (m_IsFollowActive && m_UpdateType == UpdateType::FixedUpdate) Follow();
}

} // namespace convoy
