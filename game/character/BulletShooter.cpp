#include "game/character/BulletShooter.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "game/character/Bullet.h"

namespace convoy {

void BulletShooter::DirectionData::ComputeDirections(const engine::Vector3& baseDirection) {
    m_DirectionList.resize(m_AnglesList.size());
    for (std::size_t i = 0; i < m_AnglesList.size(); ++i)
        m_DirectionList[i] = engine::Quaternion::Euler(m_AnglesList[i]) * baseDirection;
}

void BulletShooter::Init() {
    m_TimeCount = 0.0f;
    m_DirectionIndex = 0;
    SetDirection(m_Direction);
    ChangeDirectionData(0);
}

void BulletShooter::SetDirection(const engine::Vector3& direction) {
    m_Direction = direction;
    for (DirectionData& data : m_DirectionDataList)
        data.ComputeDirections(direction);
}

void BulletShooter::ChangeDirectionData(int index) {
    if (index < 0 || index >= static_cast<int>(m_DirectionDataList.size())) return;
    m_DirectionIndex = index;
    m_DataIndex = index;
}

const BulletShooter::DirectionData* BulletShooter::CurrentDirectionData() const {
    if (m_DataIndex < 0 || m_DataIndex >= static_cast<int>(m_DirectionDataList.size())) return nullptr;
    return &m_DirectionDataList[static_cast<std::size_t>(m_DataIndex)];
}

void BulletShooter::Shot() {
    BulletGenerator* generator = BulletGenerator::Instance();
    const DirectionData* data = CurrentDirectionData();
    if (!generator || !data) return;
    for (const engine::Vector3& direction : data->DirectionList()) {
        Bullet* bullet = nullptr;
        // A refused bullet leaves a gap in its direction only; the rest of the volley still goes
        // out.
        if (generator->TryGetBullet(m_BulletType, m_StartPoint, bullet))
            bullet->Shot(direction, m_Distance, m_Speed, m_AttackPower);
    }
}

void BulletShooter::Update() {
    // No interval means no row was ever shown (a tank without a model): nothing to fire.
    if (!m_IsShoot || m_Rate <= 0.0f) return;
    if (m_TimeCount < m_Rate) {
        m_TimeCount += engine::Time::deltaTime();
        return;
    }
    // After a long frame several volleys leave at once; the frame's own time is dropped. A tiny
    // interval would ask for millions: the rest of them are dropped too.
    const int volleys = std::min(engine::Mathf::RoundToInt(m_TimeCount / m_Rate), MAX_VOLLEYS_PER_FRAME);
    m_TimeCount = 0.0f;
    for (int i = 0; i < volleys; ++i)
        Shot();
}

} // namespace convoy
