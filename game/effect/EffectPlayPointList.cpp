/*
 * Searches the editor's list of points by effect type, either for the first match or for all of
 * them.
 */
#include "game/effect/EffectPlayPointList.h"

namespace convoy::Effect {

bool EffectPlayPointList::TryGetPoint(Effect::EffectType effectType, engine::Transform*& point) const {
    point = nullptr;
    for (const PointData& data : m_PointDataList)
        if (data.m_EffectType == effectType) {
            // The first entry of the type decides: if its transform is gone, the result is null
            // and later entries are not tried.
            point = data.m_Point.Get();
            break;
        }
    return true;
}

const std::vector<engine::Transform*>& EffectPlayPointList::GetPoints(Effect::EffectType effectType) const {
    m_GetPointsReturnDataList.clear();
    for (const PointData& data : m_PointDataList)
        if (data.m_EffectType == effectType) m_GetPointsReturnDataList.push_back(data.m_Point.Get());
    return m_GetPointsReturnDataList;
}

} // namespace convoy::Effect
