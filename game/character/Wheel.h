#pragma once
// Spins its transform about its own axes while active.
#include "engine/core/Quaternion.h"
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
    // A steady frame time turns the wheel by the same step every frame; its rotation is kept
    // with the step (to the bit) it was made from.
    engine::Vector3 m_StepDegrees;
    engine::Quaternion m_Step;
    bool m_StepKnown = false;
};

} // namespace convoy
