#include "game/character/Wheel.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace convoy {

void Wheel::Update() {
    if (!m_IsActive) return;
    transform().Rotate(m_RotDirection * m_RotSpeed * engine::Time::deltaTime(), engine::Space::Self);
}

} // namespace convoy
