/*
 * Filters the physics callbacks down to one OnHitEvent per held contact and an OnExitEvent when it
 * ends. Accept and End share a held pair: m_VirtualTarget is the touching collider's own transform
 * and identifies the contact, while m_Target is where a HitTarget component redirects it.
 * Callbacks of the other hit mode, or arriving while inactive, are dropped.
 */
#include "game/stage/object/HitArea.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/object/HitTarget.h"

namespace convoy {


using engine::Transform;
using engine::Vector3;

void HitArea::ClearHeld() {
    m_Target.Reset();
    m_VirtualTarget.Reset();
}

void HitArea::SetActive(bool isActive) {
    m_IsActive = isActive;
    if (auto* c = m_Collider.Get()) c->SetEnabled(isActive);
    // Exits are dropped while inactive, so a contact kept across a switch could block later ones.
    // Clearing it also lets an object that is still touching be reported again.
    ClearHeld();
}

void HitArea::SetHitMode(HitMode hitMode, bool isEnableInterrupt) {
    m_HitMode = hitMode;
    m_IsEnableInterrupt = isEnableInterrupt;
    if (auto* c = m_Collider.Get()) c->isTrigger = hitMode == HitMode::Trigger;
    ClearHeld();
}

void HitArea::SetHitMode(HitMode hitMode, bool isEnableInterrupt, engine::Collider& collider) {
    m_Collider = &collider;
    SetHitMode(hitMode, isEnableInterrupt);
}

void HitArea::SetIgnoreCollision(engine::Collider& collider, bool ignore) {
    if (auto* c = m_Collider.Get()) engine::PhysicsWorld::IgnoreCollision(*c, collider, ignore);
}

Vector3 HitArea::GetSizeByBox() const {
    if (auto* box = dynamic_cast<engine::BoxCollider*>(m_Collider.Get())) return box->size;
    return Vector3::zero;
}

void HitArea::SetSizeByBox(const Vector3& size) {
    if (auto* box = dynamic_cast<engine::BoxCollider*>(m_Collider.Get())) box->size = size;
}

void HitArea::Accept(engine::Collider& other, HitMode kind, const engine::Collision* collision) {
    if (kind != m_HitMode || !m_IsActive) return;
    // Both are tested because a redirect can leave m_Target null while a contact is held.
    if (!m_IsEnableInterrupt && (m_Target || m_VirtualTarget)) return;
    Transform& otherTransform = other.transform();
    // Stay callbacks repeat for as long as the contact lasts; this turns the repeats into a single
    // hit.
    if (m_VirtualTarget.Get() == &otherTransform) return;
    m_VirtualTarget = &otherTransform;
    auto* redirect = other.sceneObject().GetComponent<HitTarget>();
    m_Target = redirect ? redirect->Target() : &otherTransform;
    // The contact is already held by now, so a listener added midway through it is not told.
    if (OnHitEvent.Empty()) return;
    Vector3 point = Vector3::zero;
    if (kind == HitMode::Trigger) {
        // A trigger hit comes without contact data, so the point is taken on the other collider's
        // bounds, nearest to this area's centre.
        const Vector3 centre = m_Collider ? m_Collider->bounds().center : transform().position();
        point = other.ClosestPointOnBounds(centre);
    } else if (collision && !collision->contacts.empty()) {
        point = collision->contacts.back().point;
    }
    OnHitEvent.Raise(m_Target.Get(), point);
}

void HitArea::End(engine::Collider& other, HitMode kind) {
    if (kind != m_HitMode || !m_IsActive) return;
    // Without interrupt, an object that was ignored while another was held also leaves without an
    // event.
    if (!m_IsEnableInterrupt && m_VirtualTarget.Get() != &other.transform()) return;
    ClearHeld();
    // Reports the collider's own transform, not the redirected target that OnHitEvent passes.
    OnExitEvent.Raise(&other.transform());
}

void HitArea::OnTriggerStay(engine::Collider& other) { Accept(other, HitMode::Trigger, nullptr); }
void HitArea::OnTriggerExit(engine::Collider& other) { End(other, HitMode::Trigger); }
void HitArea::OnCollisionStay(const engine::Collision& collision) {
    if (collision.collider) Accept(*collision.collider, HitMode::Collision, &collision);
}
void HitArea::OnCollisionExit(const engine::Collision& collision) {
    if (collision.collider) End(*collision.collider, HitMode::Collision);
}

} // namespace convoy
