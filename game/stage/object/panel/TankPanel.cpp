#include "game/stage/object/panel/TankPanel.h"

#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

// The squad's level-up effect marks the new tank; the panel itself stays silent.
void TankPanel::Hit(engine::Transform* hitTarget, engine::Vector3 /*hitPoint*/) {
    auto* target = hitTarget->GetComponent<ITankPanelTarget>();
    if (!target) return;
    if (!CheckTargetWithinRange(*hitTarget)) return;
    if (!target->OnHitTankPanel(*this)) return;
    HideElements(true);
}

} // namespace convoy
