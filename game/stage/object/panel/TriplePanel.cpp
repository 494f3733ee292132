#include "game/stage/object/panel/TriplePanel.h"

#include "game/audio/AudioManager.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

void TriplePanel::Hit(engine::Transform* hitTarget, engine::Vector3 /*hitPoint*/) {
    auto* target = hitTarget->GetComponent<ITriplePanelTarget>();
    if (!target) return;
    if (!CheckTargetWithinRange(*hitTarget)) return;
    // Only the first picture is the three-way one; other entries keep the straight set.
    if (Value() == 0) m_DirectionDataIndex = 1;
    if (!target->OnHitTriplePanel(*this)) return;
    if (auto* audio = AudioManager::Instance()) audio->PlaySE(SEParam::SEType::PanelPassingSuccess);
    HideElements(true);
}

} // namespace convoy
