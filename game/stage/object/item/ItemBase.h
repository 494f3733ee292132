#pragma once
// Loose pick-ups standing on the road (money).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/anim/RepetitiveAffectedObjectTransform.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/StageObjectBase.h"

namespace convoy {

class ItemBase : public StageObjectBase {
public:
    using StageObjectBase::Init;

    void Awake() override;
    void OnDestroy() override;
    // Starts the level counter at the default level.
    void Init() override;
    void SetActive(bool isActive) override;

    virtual void OnHit(engine::Transform* hitTarget, engine::Vector3 hitPoint) = 0;
    // Nothing on the course calls this: an item's motions run as their own start flag says.
    virtual void SetUpdateActive(bool isActive);
    bool IsUpdateActive() const { return m_IsUpdateActive; }

    // Editor-set.
    int m_DefaultLevel = 0;
    std::vector<engine::Ref<RepetitiveAffectedObjectTransform>> m_MoveTargetList;
    std::vector<engine::Ref<HitArea>> m_HitAreaList;

private:
    void OnHitArea(engine::Transform* hitTarget, engine::Vector3 hitPoint) { OnHit(hitTarget, hitPoint); }

    bool m_IsUpdateActive = false;
};

} // namespace convoy
