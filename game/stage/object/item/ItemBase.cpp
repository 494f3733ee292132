/*
 * Ties an item to its hit areas and motions: touches on any area reach the subclass's OnHit, and
 * the two switches act on separate lists.
 */
#include "game/stage/object/item/ItemBase.h"

namespace convoy {

void ItemBase::Awake() {
    StageObjectBase::Awake();
    for (const auto& area : m_HitAreaList)
        if (auto* a = area.Get()) a->OnHitEvent.Add(this, &ItemBase::OnHitArea);
}

void ItemBase::OnDestroy() {
    StageObjectBase::OnDestroy();
    for (const auto& area : m_HitAreaList)
        if (auto* a = area.Get()) a->OnHitEvent.Remove(this, &ItemBase::OnHitArea);
}

void ItemBase::Init() { SetLevel(m_DefaultLevel); }

void ItemBase::SetActive(bool isActive) {
    // The base keeps the flag that IsActive reports; the areas are switched separately and must
    // follow it.
    StageObjectBase::SetActive(isActive);
    for (const auto& area : m_HitAreaList)
        if (auto* a = area.Get()) a->SetActive(isActive);
}

void ItemBase::SetUpdateActive(bool isActive) {
    m_IsUpdateActive = isActive;
    for (const auto& motion : m_MoveTargetList)
        if (auto* m = motion.Get()) m->SetActive(isActive);
}

} // namespace convoy
