/*
 * Bullets are served from pools keyed by the type's integer value. TryGetBullet takes an instance,
 * binds it to this generator, places it and switches it on; Bullet::Release later comes back
 * through Release, which switches it off and returns it to the pool of the type it was given.
 */
#include "game/character/BulletGenerator.h"

#include <limits>

#include "engine/scene/SceneObject.h"
#include "game/character/Bullet.h"

namespace convoy {

bool BulletGenerator::TryGetTemplate(BulletType bulletType, engine::Template<Bullet>& bulletTemplate) const {
    for (const BulletData& data : m_BulletDataList) {
        if (data.Type() != bulletType) continue;
        bulletTemplate = data.Template();
        return true;
    }
    bulletTemplate = {};
    return false;
}

BulletGenerator::Pool* BulletGenerator::GetPool(BulletType bulletType) {
    const int key = static_cast<int>(bulletType);
    // An existing pool is returned before the list is read, so a later change to m_BulletDataList
    // does not alter it.
    if (auto it = m_PoolDict.find(key); it != m_PoolDict.end()) return it->second.get();
    engine::Template<Bullet> bulletTemplate;
    // The second test catches a listed type whose template is empty: TryGetTemplate stops at the
    // first match, so a filled duplicate further down is not tried.
    if (!TryGetTemplate(bulletType, bulletTemplate) || !bulletTemplate) return nullptr;
    auto pool = std::make_unique<Pool>(std::move(bulletTemplate), std::numeric_limits<int>::max(), 0);
    Pool* result = pool.get();
    m_PoolDict.emplace(key, std::move(pool));
    return result;
}

const BulletGenerator::Pool* BulletGenerator::FindPool(BulletType bulletType) const {
    auto it = m_PoolDict.find(static_cast<int>(bulletType));
    return it != m_PoolDict.end() ? it->second.get() : nullptr;
}

bool BulletGenerator::TryGetBullet(BulletType bulletType, const engine::Vector3& startPos, Bullet*& bullet) {
    bullet = nullptr;
    if (!UsagePermission) return false;
    Pool* pool = GetPool(bulletType);
    if (!pool) return false;
    Bullet* instance = pool->GetInstance();
    if (!instance) return false;
    // Init comes before activation because Bullet::Release needs the generator and type stored
    // here to find its way back.
    instance->Init(this, bulletType);
    // Bullets fly at the top of the hierarchy: the generator stands at the origin, so a position
    // under it would be the same world position, only worked out through it at every read and set.
    instance->transform().SetParent(nullptr, false);
    instance->transform().SetPosition(startPos);
    instance->sceneObject().SetActive(true);
    bullet = instance;
    return true;
}

void BulletGenerator::PutBack(Pool& pool, Bullet& bullet) {
    bullet.sceneObject().SetActive(false);
    pool.Release(&bullet);
}

void BulletGenerator::Release(BulletType bulletType, Bullet& bullet) {
    auto it = m_PoolDict.find(static_cast<int>(bulletType));
    if (it == m_PoolDict.end()) return;
    PutBack(*it->second, bullet);
}

void BulletGenerator::ForceReleaseAll() {
    // A type listed twice does no harm, as the second pass finds its active list already empty.
    for (const BulletData& data : m_BulletDataList) {
        auto it = m_PoolDict.find(static_cast<int>(data.Type()));
        if (it == m_PoolDict.end()) continue;
        Pool& pool = *it->second;
        // The list is read afresh each round; the loop ends only if both branches take the bullet
        // off it.
        while (!pool.ActiveList().empty()) {
            Bullet* bullet = pool.ActiveList().back();
            // An instance destroyed behind the pool's back is only forgotten.
            if (pool.IsAlive(bullet))
                PutBack(pool, *bullet);
            else
                pool.Remove(bullet);
        }
    }
}

} // namespace convoy
