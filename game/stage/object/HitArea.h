#pragma once
// Turns the physics engine's continuing-contact and end-of-contact notifications into one
// hit per contact. Without interrupt it holds one contact at a time: the first object is
// reported, others are ignored while it stays, and after it leaves the next one that still
// touches is reported on a later physics step. With interrupt every new contact replaces
// the held one. Contacts of any collider on this object arrive here, so the collider an
// area watches should be the only one on its object.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace convoy {

class HitArea : public engine::Behaviour {
public:
    enum class HitMode : int { Collision = 0, Trigger = 1 };

    engine::Collider* Collider() const { return m_Collider.Get(); }
    engine::Transform* Target() const { return m_Target.Get(); }
    engine::Transform* VirtualTarget() const { return m_VirtualTarget.Get(); }
    bool IsActive() const { return m_IsActive; }

    // (target, hit point); the target may be null when a redirect points nowhere.
    engine::Event<engine::Transform*, engine::Vector3> OnHitEvent;
    engine::Event<engine::Transform*> OnExitEvent;

    void SetActive(bool isActive);
    void SetHitMode(HitMode hitMode, bool isEnableInterrupt);
    void SetHitMode(HitMode hitMode, bool isEnableInterrupt, engine::Collider& collider);
    void SetIgnoreCollision(engine::Collider& collider, bool ignore);
    engine::Vector3 GetSizeByBox() const;
    void SetSizeByBox(const engine::Vector3& size);

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // Editor-set.
    engine::Ref<engine::Collider> m_Collider;
    HitMode m_HitMode = HitMode::Trigger;
    bool m_IsEnableInterrupt = false;

private:
    void Accept(engine::Collider& other, HitMode kind, const engine::Collision* collision);
    void End(engine::Collider& other, HitMode kind);
    void ClearHeld();

    engine::Ref<engine::Transform> m_Target;
    engine::Ref<engine::Transform> m_VirtualTarget;
    bool m_IsActive = false;
};

} // namespace convoy
