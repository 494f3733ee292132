/*
 * Hands out pooled effect players and takes them back. Play finds or makes the type's pool, takes
 * an instance, puts it under the parent and starts it through Init; the player later calls Release
 * itself when it ends or is stopped. A player disabled too early is queued instead, and Update
 * stops it on a later pass, which leads to the same Release.
 */
#include "game/effect/EffectManager.h"

#include <climits>

#include "engine/scene/SceneObject.h"

namespace convoy::Effect {

namespace {
constexpr int kPoolMaxSize = INT_MAX; // no practical bound
constexpr int kPoolDefaultCapacity = 0;
} // namespace

EffectManager::Pool* EffectManager::GetPool(Effect::EffectType effectType) {
    const int key = static_cast<int>(effectType);
    if (auto it = m_PoolDict.find(key); it != m_PoolDict.end()) return it->second.get();
    engine::Template<EffectPlayer> effectTemplate;
    // A failed lookup is not remembered, so a type without a template is searched for again at the
    // next call.
    if (!m_EffectDataList || !m_EffectDataList->TryGetEffectTemplate(effectType, effectTemplate)) return nullptr;
    auto pool = std::make_unique<Pool>(std::move(effectTemplate), kPoolMaxSize, kPoolDefaultCapacity);
    // The map owns the pool through a unique_ptr, so this pointer stays valid when other types are
    // added.
    Pool* result = pool.get();
    m_PoolDict.emplace(key, std::move(pool));
    return result;
}

EffectPlayer* EffectManager::Play(Effect::EffectType effectType, engine::Vector3 pos,
                                  const engine::Ref<engine::Transform>& parent) {
    Pool* pool = GetPool(effectType);
    if (!pool) return nullptr;
    EffectPlayer* player = pool->GetInstance();
    if (!player) return nullptr;
    // A parent scheduled for destruction would take the pooled instance with it.
    engine::Transform* target = parent.Get();
    if (!target || target->IsDestroying() || target->sceneObject().IsDestroying()) target = &transform();
    player->transform().SetParent(target, false);
    // Init comes after the parenting because it sets the position and activates the object, which
    // should happen under the final parent.
    player->Init(this, effectType, pos);
    return player;
}

EffectPlayer* EffectManager::Play(Effect::EffectType effectType, const EffectPlayPointList& effectPlayPointList,
                                  const engine::Ref<engine::Transform>& parent) {
    engine::Transform* point = nullptr;
    // The result is ignored because it is true even without a point; only the pointer tells.
    effectPlayPointList.TryGetPoint(effectType, point);
    if (!point) return nullptr;
    return Play(effectType, point->position(), parent);
}

const std::vector<EffectPlayer*>& EffectManager::PlayMulti(Effect::EffectType effectType,
                                                           const std::vector<engine::Vector3>& posList,
                                                           const engine::Ref<engine::Transform>& parent) {
    m_PlayMultiReturnDataList.clear();
    // Entries match the positions by index: if the second of three plays fails, the list is
    // player, null, player.
    for (const engine::Vector3& pos : posList) m_PlayMultiReturnDataList.push_back(Play(effectType, pos, parent));
    return m_PlayMultiReturnDataList;
}

const std::vector<EffectPlayer*>& EffectManager::PlayMulti(Effect::EffectType effectType,
                                                           const EffectPlayPointList& effectPlayPointList,
                                                           const engine::Ref<engine::Transform>& parent) {
    m_PlayMultiReturnDataList.clear();
    for (engine::Transform* point : effectPlayPointList.GetPoints(effectType))
        m_PlayMultiReturnDataList.push_back(point ? Play(effectType, point->position(), parent) : nullptr);
    return m_PlayMultiReturnDataList;
}

void EffectManager::Release(Effect::EffectType effectType, EffectPlayer* effectPlayer) {
    if (!effectPlayer) return;
    // Moved even if no pool is found below, so the player no longer depends on the parent it was
    // played under.
    effectPlayer->transform().SetParent(&transform(), false);
    Pool* pool = GetPool(effectType);
    if (!pool) return;
    // A forced stop can hand the same idle player back twice in one pass (its deactivation
    // schedules another release); the pool must not list it as idle twice.
    for (const auto& data : pool->DataList())
        if (data.Element == effectPlayer && data.Handle && !data.IsActive) return;
    pool->Release(effectPlayer);
}

void EffectManager::Remove(Effect::EffectType effectType, EffectPlayer* effectPlayer) {
    // Looks in the map directly, since GetPool would create a pool just to remove a player from
    // it.
    const auto it = m_PoolDict.find(static_cast<int>(effectType));
    if (it != m_PoolDict.end()) it->second->Remove(effectPlayer);
}

void EffectManager::AddNextFrameReleaseEffect(EffectPlayer* effectPlayer) {
    // Held as a Ref, so a player destroyed before its turn is skipped in Update; the same player
    // may be queued more than once.
    m_NextFrameReleaseEffect.emplace_back(effectPlayer);
}

// The loop uses an index and rereads the size because Stop can append to the vector, which would
// invalidate iterators. Stop(false) keeps the end event silent for these players.
void EffectManager::Update() {
    // Stopping a player can schedule it again (its deactivation); such entries join this pass.
    for (std::size_t i = 0; i < m_NextFrameReleaseEffect.size(); ++i)
        if (EffectPlayer* player = m_NextFrameReleaseEffect[i].Get()) player->Stop(false);
    m_NextFrameReleaseEffect.clear();
}

} // namespace convoy::Effect
