#pragma once
// What sits on top of a drum: held still while the drum stands, dropped when it breaks, and
// then picked up by the first tank that touches its pick-up area.
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/anim/SimpleAnim.h"
#include "game/flow/StagingBase.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/StageObjectBase.h"

namespace convoy {

class DrumRiding : public StageObjectBase {
public:
    using StageObjectBase::Init;

    // Holds the body in place and starts listening to the pick-up area.
    void Init() override;
    void OnDestroy() override;

    virtual void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) = 0;

    // The drum under it was hit; skipped while the last reaction still plays.
    void PlayHitStaging();
    // The drum broke: the rider falls and can be picked up.
    void Freedom();

    // The pick-up area's collider.
    engine::Collider* Collider() const;

    // Editor-set.
    engine::Ref<engine::Rigidbody> m_Rigid;
    engine::Ref<HitArea> m_HitArea;
    engine::Ref<SimpleAnim> m_HitAnim;
    engine::Ref<StagingBase> m_HitStaging; // optional

private:
    void OnHitArea(engine::Transform* hitTarget, engine::Vector3 hitPoint) { OnHit(hitTarget, hitPoint); }
};

} // namespace convoy
