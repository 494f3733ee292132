#pragma once
// Plays one-shot effects by type from anywhere: one pool of instances per type, made on first
// use from the effect data. An instance goes back to its pool when it ends, is stopped, or
// was lost (disabled while playing, for example with the tank it was played under).
#include <map>
#include <memory>
#include <vector>

#include "common/pool/SceneObjectPool.h"
#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/effect/EffectDataList.h"
#include "game/effect/EffectPlayPointList.h"
#include "game/effect/EffectPlayer.h"
#include "game/effect/EffectType.h"

namespace convoy::Effect {

class EffectManager : public SingletonBehaviour<EffectManager> {
public:
    using Pool = SceneObjectPool<EffectPlayer>;

    // Null when the type has no template. A parent that is unset or destroyed means the
    // manager's own transform.
    EffectPlayer* Play(Effect::EffectType effectType, engine::Vector3 pos, const engine::Ref<engine::Transform>& parent);
    // At the first point of the type in the list; null when there is none.
    EffectPlayer* Play(Effect::EffectType effectType, const EffectPlayPointList& effectPlayPointList,
                       const engine::Ref<engine::Transform>& parent);
    // One play per position, or per point of the type. The list is the manager's own and is
    // overwritten by the next call; failed plays leave null entries.
    const std::vector<EffectPlayer*>& PlayMulti(Effect::EffectType effectType, const std::vector<engine::Vector3>& posList,
                                                const engine::Ref<engine::Transform>& parent);
    const std::vector<EffectPlayer*>& PlayMulti(Effect::EffectType effectType,
                                                const EffectPlayPointList& effectPlayPointList,
                                                const engine::Ref<engine::Transform>& parent);

    // Puts the player under the manager and releases it into the type's pool.
    void Release(Effect::EffectType effectType, EffectPlayer* effectPlayer);
    // Forgets a player that is being destroyed.
    void Remove(Effect::EffectType effectType, EffectPlayer* effectPlayer);
    // Stops and releases the player on the next frame.
    void AddNextFrameReleaseEffect(EffectPlayer* effectPlayer);
    // The type's pool, made on first use; null when the type has no template.
    Pool* GetPool(Effect::EffectType effectType);

    void Update() override;

    // Editor-set.
    std::shared_ptr<const EffectDataList> m_EffectDataList;

private:
    std::map<int, std::unique_ptr<Pool>> m_PoolDict;
    std::vector<engine::Ref<EffectPlayer>> m_NextFrameReleaseEffect;
    std::vector<EffectPlayer*> m_PlayMultiReturnDataList;
};

} // namespace convoy::Effect
