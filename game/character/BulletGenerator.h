#pragma once
// Hands out pooled bullets, one pool per bullet type, each made on first use. Bullets fly in world
// space, at the top of the hierarchy, in flight and in the pool alike.
#include <map>
#include <memory>
#include <vector>

#include "common/pool/SceneObjectPool.h"
#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Template.h"

namespace convoy {

class Bullet;

class BulletGenerator : public SingletonBehaviour<BulletGenerator> {
public:
    enum class BulletType : int {
        OrangeBall = 0,
        GreenBall = 1,
        RedRay = 2,
        OrangeRocket = 3,
        PurpleEnergy = 4
    };
    using Pool = SceneObjectPool<Bullet>;

    class BulletData {
    public:
        BulletData() = default;
        BulletData(BulletType type, engine::Template<Bullet> bulletTemplate)
            : m_Type(type), m_Template(std::move(bulletTemplate)) {}
        BulletType Type() const { return m_Type; }
        const engine::Template<Bullet>& Template() const { return m_Template; }

        BulletType m_Type = BulletType::OrangeBall;
        engine::Template<Bullet> m_Template;
    };

    // The template of the first entry of that type.
    bool TryGetTemplate(BulletType bulletType, engine::Template<Bullet>& bulletTemplate) const;
    // Null when the type has no template; nothing is stored then.
    Pool* GetPool(BulletType bulletType);
    // The type's pool if one was made already; never makes one.
    const Pool* FindPool(BulletType bulletType) const;
    bool TryGetBullet(BulletType bulletType, const engine::Vector3& startPos, Bullet*& bullet);
    void Release(BulletType bulletType, Bullet& bullet);
    // Takes back every bullet that is out, last handed out first, without the bullets' own reset.
    void ForceReleaseAll();

    // Editor-set.
    std::vector<BulletData> m_BulletDataList;
    // When false no bullet is handed out.
    bool UsagePermission = true;

private:
    void PutBack(Pool& pool, Bullet& bullet);

    std::map<int, std::unique_ptr<Pool>> m_PoolDict;
};

} // namespace convoy
