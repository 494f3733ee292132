/*
 * Applies the band scale of a level to each listed transform.
 */
#include "game/stage/object/LevelScaleChanger.h"

namespace convoy {

void LevelScaleChanger::Change(int level) {
    if (m_ScaleDataList.empty()) return;
    m_Level = level;
    for (const auto& data : m_ScaleDataList) {
        engine::Transform* target = data.Target();
        const auto& bands = data.LevelScaleDataList();
        if (!target || !bands) continue;
        engine::Vector3 scale;
        // A level below the first band succeeds with a zero scale, which collapses the target.
        if (bands->TryGetScale(level, scale)) target->SetLocalScale(scale);
    }
}

} // namespace convoy
