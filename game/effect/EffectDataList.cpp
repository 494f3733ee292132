/*
 * Finds an effect's template by a linear search in list order.
 */
#include "game/effect/EffectDataList.h"

namespace convoy::Effect {

bool EffectDataList::TryGetEffectTemplate(Effect::EffectType effectType,
                                          engine::Template<EffectPlayer>& effectTemplate) const {
    // Cleared first, so that a failed search cannot leave the caller's earlier template in place.
    effectTemplate = {};
    for (const EffectData& data : m_EffectDataList)
        if (data.m_EffectType == effectType && data.m_EffectTemplate) {
            effectTemplate = data.m_EffectTemplate;
            return true;
        }
    return false;
}

} // namespace convoy::Effect
