#pragma once
// Where a behaviour plays its effects: transforms by effect type, set in the editor.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/effect/EffectType.h"

namespace convoy::Effect {

class EffectPlayPointList {
public:
    struct PointData {
        Effect::EffectType m_EffectType = Effect::EffectType::Hit;
        engine::Ref<engine::Transform> m_Point;
    };

    // The point of the first entry of the type, or null when there is none. Reports true
    // either way; callers test the point.
    bool TryGetPoint(Effect::EffectType effectType, engine::Transform*& point) const;
    // The points of every entry of the type, in list order (null for a point that is gone).
    // The list is this object's own, overwritten by the next call.
    const std::vector<engine::Transform*>& GetPoints(Effect::EffectType effectType) const;

    // Editor-set.
    std::vector<PointData> m_PointDataList;

private:
    mutable std::vector<engine::Transform*> m_GetPointsReturnDataList;
};

} // namespace convoy::Effect
