/*
 * Turns a level into a scale by blending linearly between its two neighbouring bands.
 */
#include "game/stage/object/LevelScaleDataList.h"

#include "game/stage/object/LevelBandLookup.h"

namespace convoy {

bool LevelScaleDataList::TryGetScale(int level, engine::Vector3& scale) const {
    scale = engine::Vector3::zero;
    const LevelBand band = FindLevelBand(m_ScaleLevelDataList, level);
    if (band.result == LevelBand::Result::Empty) return false;
    if (band.result == LevelBand::Result::BelowAll) return true;
    const engine::Vector3& a = m_ScaleLevelDataList[static_cast<std::size_t>(band.current)].Scale();
    const engine::Vector3& b = m_ScaleLevelDataList[static_cast<std::size_t>(band.next)].Scale();
    // With scale 1 from level 1 and scale 3 from level 5, level 2 has t 0.25 and gives 1.5.
    scale = a + (b - a) * band.t;
    return true;
}

} // namespace convoy
