/*
 * Spreads one gimmick's switches over its editor-filled lists and passes hits from any of its
 * areas to the subclass's OnHit. Hit areas follow SetActive while motions follow SetUpdateActive,
 * so a gimmick can move without reacting, or the reverse.
 */
#include "game/stage/object/gimmick/GimmickBase.h"

namespace convoy {

void GimmickBase::Awake() {
    StageObjectBase::Awake();
    for (const auto& area : m_HitAreaList)
        if (auto* a = area.Get()) a->OnHitEvent.Add(this, &GimmickBase::OnHitArea);
}

void GimmickBase::OnDestroy() {
    StageObjectBase::OnDestroy();
    for (const auto& area : m_HitAreaList)
        if (auto* a = area.Get()) a->OnHitEvent.Remove(this, &GimmickBase::OnHitArea);
}

void GimmickBase::Init() { SetLevel(m_DefaultLevel); }

void GimmickBase::SetActive(bool isActive) {
    StageObjectBase::SetActive(isActive);
    for (const auto& area : m_HitAreaList)
        if (auto* a = area.Get()) a->SetActive(isActive);
}

void GimmickBase::SetUpdateActive(bool isActive) {
    m_IsUpdateActive = isActive;
    for (const auto& motion : m_MoveTargetList)
        if (auto* m = motion.Get()) m->SetActive(isActive);
}

void GimmickBase::SetIgnoreCollision(engine::Collider& collider, bool ignore) {
    for (const auto& area : m_HitAreaList)
        if (auto* a = area.Get()) a->SetIgnoreCollision(collider, ignore);
}

} // namespace convoy
