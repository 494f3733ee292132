#pragma once
// Obstacles on the course (drums). Their idle motions and hit reactions run only while the
// stage manager has them switched on.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/anim/RepetitiveAffectedObjectTransform.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/StageObjectBase.h"

namespace convoy {

class GimmickBase : public StageObjectBase {
public:
    using StageObjectBase::Init;

    void Awake() override;
    void OnDestroy() override;
    // Starts the level counter at the default level.
    void Init() override;
    void SetActive(bool isActive) override;

    virtual void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) = 0;
    virtual void SetUpdateActive(bool isActive);
    bool IsUpdateActive() const { return m_IsUpdateActive; }

    // Every hit area ignores (or stops ignoring) contacts with `collider`.
    void SetIgnoreCollision(engine::Collider& collider, bool ignore);

    // Editor-set.
    int m_DefaultLevel = 0;
    std::vector<engine::Ref<RepetitiveAffectedObjectTransform>> m_MoveTargetList;
    std::vector<engine::Ref<HitArea>> m_HitAreaList;

private:
    void OnHitArea(engine::Transform* hitTarget, engine::Vector3 hitPoint) { OnHit(hitTarget, hitPoint); }

    bool m_IsUpdateActive = false;
};

} // namespace convoy
