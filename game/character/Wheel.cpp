#include "game/character/Wheel.h"

#include <cstring>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace convoy {

void Wheel::Update() {
    if (!m_IsActive) return;
    const engine::Vector3 step = m_RotDirection * m_RotSpeed * engine::Time::deltaTime();
    // Bitwise, so that a signed zero or a NaN never passes for the step the rotation came from.
    if (!m_StepKnown || std::memcmp(&step, &m_StepDegrees, sizeof step) != 0) {
        m_StepDegrees = step;
        m_Step = engine::Quaternion::Euler(step);
        m_StepKnown = true;
    }
    engine::Transform& t = transform();
    t.SetLocalRotation(t.localRotation() * m_Step);
}

} // namespace convoy
