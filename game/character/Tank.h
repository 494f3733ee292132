#pragma once
// One tank model: what it fires, its footprint in the formation, its muzzle, its body
// collider (whose hits count as hits on the owning unit) and its wheels.
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/character/BulletGenerator.h"
#include "game/character/Wheel.h"
#include "game/stage/object/HitTarget.h"

namespace convoy {

class RendererColorChanger;

class Tank : public engine::Behaviour {
public:
    // Points the body collider's hits at `parent` and tints the body.
    void Init(engine::Transform& parent, engine::Color32 bodyColor);
    void SetWheelActive(bool isActive);
    void SetActive(bool isActive) { m_IsActive = isActive; }

    BulletGenerator::BulletType BulletType() const { return m_BulletType; }
    engine::Vector3 Size() const { return m_Size; }
    // World position of the muzzle (the model's own position without one).
    engine::Vector3 ShotPoint() const;
    bool IsActive() const { return m_IsActive; }

    // Editor-set.
    BulletGenerator::BulletType m_BulletType = BulletGenerator::BulletType::OrangeBall;
    engine::Vector3 m_Size;
    engine::Ref<engine::Transform> m_ShotPoint;
    engine::Ref<HitTarget> m_HitTarget;
    engine::Ref<RendererColorChanger> m_ColorChanger;
    std::vector<engine::Ref<Wheel>> m_WheelList;

private:
    bool m_IsActive = false;
};

} // namespace convoy
