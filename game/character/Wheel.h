#pragma once
// Spins its transform about its own axes while active.
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace convoy {

class Wheel : public engine::Behaviour {
public:
    bool IsActive() const { return m_IsActive; }
    void SetActive(bool isActive) { m_IsActive = isActive; }

    void Update() override;

    // Editor-set: degrees per second, and the weights of the rotation axes.
    float m_RotSpeed = 0.0f;
    engine::Vector3 m_RotDirection;

private:
    bool m_IsActive = false;
};

} // namespace convoy
