#pragma once
// A tank's gun: while switched on it fires a volley every `Rate` seconds, one bullet per
// direction of the spread pattern in use. The tank unit writes every property.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/character/BulletGenerator.h"

namespace convoy {

class BulletShooter : public engine::Behaviour {
public:
    // Volleys one update may fire, however short the interval or long the wait.
    static constexpr int MAX_VOLLEYS_PER_FRAME = 8;

    // One spread pattern: a rotation per bullet of a volley.
    class DirectionData {
    public:
        DirectionData() = default;
        explicit DirectionData(std::vector<engine::Vector3> anglesList)
            : m_AnglesList(std::move(anglesList)) {}
        // Computed when the gun's base direction is set, never per shot.
        const std::vector<engine::Vector3>& DirectionList() const { return m_DirectionList; }
        void ComputeDirections(const engine::Vector3& baseDirection);

        // Editor-set: Euler angles in degrees.
        std::vector<engine::Vector3> m_AnglesList;

    private:
        std::vector<engine::Vector3> m_DirectionList;
    };

    void Init();
    void SetDirection(const engine::Vector3& direction);
    // An index outside the list keeps the pattern in use.
    void ChangeDirectionData(int index);
    // One volley.
    void Shot();

    BulletGenerator::BulletType BulletType() const { return m_BulletType; }
    void SetBulletType(BulletGenerator::BulletType type) { m_BulletType = type; }
    engine::Vector3 StartPoint() const { return m_StartPoint; }
    void SetStartPoint(const engine::Vector3& point) { m_StartPoint = point; }
    float Rate() const { return m_Rate; }
    void SetRate(float rate) { m_Rate = rate; }
    float Distance() const { return m_Distance; }
    void SetDistance(float distance) { m_Distance = distance; }
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    int AttackPower() const { return m_AttackPower; }
    void SetAttackPower(int power) { m_AttackPower = power; }
    engine::Vector3 Direction() const { return m_Direction; }
    int DirectionIndex() const { return m_DirectionIndex; }
    void SetDirectionIndex(int index) { m_DirectionIndex = index; }
    bool IsShoot() const { return m_IsShoot; }
    void SetIsShoot(bool isShoot) { m_IsShoot = isShoot; }
    float TimeCount() const { return m_TimeCount; }
    // The pattern in use, or null before Init.
    const DirectionData* CurrentDirectionData() const;

    void Update() override;

    // Editor-set: pattern 0 is the default, a triple panel selects another.
    std::vector<DirectionData> m_DirectionDataList;

private:
    float m_TimeCount = 0.0f;
    int m_DataIndex = -1;
    BulletGenerator::BulletType m_BulletType = BulletGenerator::BulletType::OrangeBall;
    engine::Vector3 m_StartPoint;
    float m_Rate = 0.0f;
    float m_Distance = 0.0f;
    float m_Speed = 0.0f;
    int m_AttackPower = 0;
    engine::Vector3 m_Direction = engine::Vector3::forward;
    int m_DirectionIndex = 0;
    bool m_IsShoot = false;
};

} // namespace convoy
