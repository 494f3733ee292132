#pragma once
// One pooled bullet: flies straight at its speed, faces its flight, and goes back to its
// pool when it has travelled its range or when it hits a drum. Bullets touch nothing but drums.
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/character/BulletGenerator.h"
#include "game/flow/StagingBase.h"
#include "game/stage/object/HitTargetInterfaces.h"

namespace convoy {

class Bullet : public engine::Behaviour, public IDrumGimmickTarget {
public:
    void Init(BulletGenerator* bulletGenerator, BulletGenerator::BulletType bulletType);
    void Shot(const engine::Vector3& direction, float distance, float speed, int attackPower);
    void Release();

    int DrumAttackPower() const override { return m_DrumAttackPower; }
    bool IsDrumAttackPossible() const override { return m_IsDrumAttackPossible; }
    bool OnHitDrumGimmick(DrumGimmick& gimmick) override;

    BulletGenerator* Generator() const { return m_BulletGenerator.Get(); }
    BulletGenerator::BulletType Type() const { return m_BulletType; }
    engine::Vector3 Direction() const { return m_Direction; }
    float Distance() const { return m_Distance; }
    float Speed() const { return m_Speed; }
    float CurrentDistance() const { return m_CurrentDistance; }

    void Update() override;

    // Editor-set; may be empty.
    engine::Ref<StagingBase> m_Staging;

private:
    engine::Ref<BulletGenerator> m_BulletGenerator;
    BulletGenerator::BulletType m_BulletType = BulletGenerator::BulletType::OrangeBall;
    engine::Vector3 m_Direction;
    float m_Distance = 0.0f;
    float m_Speed = 0.0f;
    float m_CurrentDistance = 0.0f;
    // Kept across reuse on purpose: the first frame after a reuse may turn towards the old place.
    engine::Vector3 m_BeforePos;
    // The last facing worked out and the step it came from.
    engine::Vector3 m_LookTravel;
    engine::Quaternion m_Look;
    bool m_LookKnown = false;
    int m_DrumAttackPower = 0;
    bool m_IsDrumAttackPossible = false;
};

} // namespace convoy
