#include "game/character/Bullet.h"

#include <bit>
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"

namespace convoy {

namespace {

// Bitwise, so a signed zero or a NaN never passes for the travel the rotation was made from.
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

} // namespace

void Bullet::Init(BulletGenerator* bulletGenerator, BulletGenerator::BulletType bulletType) {
    m_BulletGenerator = bulletGenerator;
    m_BulletType = bulletType;
    if (StagingBase* staging = m_Staging.Get()) staging->Revert();
}

void Bullet::Shot(const engine::Vector3& direction, float distance, float speed, int attackPower) {
    m_Direction = direction;
    m_Distance = distance;
    m_Speed = speed;
    m_DrumAttackPower = attackPower;
    m_IsDrumAttackPossible = true;
    if (StagingBase* staging = m_Staging.Get()) staging->StartStaging();
}

void Bullet::Release() {
    m_IsDrumAttackPossible = false;
    if (BulletGenerator* generator = m_BulletGenerator.Get()) generator->Release(m_BulletType, *this);
    m_BulletGenerator.Reset();
    m_BulletType = BulletGenerator::BulletType::OrangeBall;
    m_CurrentDistance = 0.0f;
    m_Distance = 0.0f;
    m_Speed = 0.0f;
    m_Direction = engine::Vector3::zero;
}

bool Bullet::OnHitDrumGimmick(DrumGimmick&) {
    Release();
    return true;
}

void Bullet::Update() {
    engine::Transform& t = transform();
    const engine::Vector3 p = t.position();
    const engine::Vector3 q = p + m_Direction * m_Speed * engine::Time::deltaTime();
    t.SetPosition(q);
    const engine::Vector3 travel = q - m_BeforePos;
    if (travel.SqrMagnitude() >= 1e-10f) {
        // A straight flight repeats the same step to the bit while the position stays within
        // one power of two, and the facing is a pure function of that step.
        if (!m_LookKnown || !SameBits(travel, m_LookTravel)) {
            m_LookTravel = travel;
            m_Look = engine::Quaternion::LookRotation(travel, engine::Vector3::up);
            m_LookKnown = true;
        }
        t.SetRotation(m_Look);
    }
    m_BeforePos = q;
    m_CurrentDistance += engine::Vector3::Distance(p, q);

    const StagingBase* staging = m_Staging.Get();
    if (m_CurrentDistance >= m_Distance && (!staging || !staging->InStaging())) Release();
}

} // namespace convoy
