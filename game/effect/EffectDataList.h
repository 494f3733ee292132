#pragma once
// Data asset: which template each effect type plays.
#include <vector>

#include "engine/scene/Template.h"
#include "game/effect/EffectPlayer.h"
#include "game/effect/EffectType.h"

namespace convoy::Effect {

class EffectDataList {
public:
    class EffectData {
    public:
        EffectData() = default;
        EffectData(Effect::EffectType effectType, engine::Template<EffectPlayer> effectTemplate)
            : m_EffectType(effectType), m_EffectTemplate(std::move(effectTemplate)) {}

        Effect::EffectType EffectType() const { return m_EffectType; }
        const engine::Template<EffectPlayer>& EffectTemplate() const { return m_EffectTemplate; }

        Effect::EffectType m_EffectType = Effect::EffectType::Hit;
        engine::Template<EffectPlayer> m_EffectTemplate;
    };

    // The first entry of the type that has a template; false and an empty template otherwise.
    bool TryGetEffectTemplate(Effect::EffectType effectType, engine::Template<EffectPlayer>& effectTemplate) const;

    // Editor-set.
    std::vector<EffectData> m_EffectDataList;
};

} // namespace convoy::Effect
