/*
 * Tints the rider in its kind's colour on Init, and hides it once a touching target accepts the
 * change of kind.
 */
#include "game/stage/object/gimmick/TankDrumRiding.h"

#include "engine/core/Color32.h"
#include "engine/scene/SceneObject.h"
#include "game/data/CharacterDataTable.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

void TankDrumRiding::Init() {
    // Runs before the early returns below, so a missing table or row costs only the tint, not the
    // held body or the pick-up listener.
    DrumRiding::Init();
    auto* table = CharacterDataTable::Instance();
    if (!table) return;
    const CharacterDataTable::Data* data = nullptr;
    if (!table->TryGetDataListFromStageId(static_cast<int>(m_ChangeCharacterType), data) || !data) return;
    if (auto* changer = m_ColorChanger.Get()) changer->SetColor(engine::Color32(data->BaseColor));
}

// Taking a tank rider plays nothing here: the squad's model change has its own effect.
void TankDrumRiding::OnHit(engine::Transform* hitTarget, engine::Vector3 /*hitPoint*/) {
    if (!hitTarget) return;
    auto* target = hitTarget->GetComponent<ITankDrumRidingTarget>();
    if (!target || !target->OnHitTankDrumRiding(*this)) return;
    sceneObject().SetActive(false);
}

} // namespace convoy
