/*
 * Offers the panel to a target within range, then plays a sound and hides the panel's elements if
 * it is accepted.
 */
#include "game/stage/object/panel/DistancePanel.h"

#include "game/audio/AudioManager.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

void DistancePanel::Hit(engine::Transform* hitTarget, engine::Vector3 /*hitPoint*/) {
    auto* target = hitTarget->GetComponent<IDistancePanelTarget>();
    if (!target) return;
    if (!CheckTargetWithinRange(*hitTarget)) return;
    if (!target->OnHitDistancePanel(*this)) return;
    if (auto* audio = AudioManager::Instance())
        audio->PlaySE(OpeType() == OperatorType::Plus ? SEParam::SEType::PanelPassingSuccess
                                                      : SEParam::SEType::PanelPassingFailure);
    HideElements(true);
}

} // namespace convoy
