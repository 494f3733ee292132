#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace convoy {

// Makes hits on this object's collider count as hits on another transform (a tank's
// body collider reports the tank unit, for example).
class HitTarget : public engine::Behaviour {
public:
    engine::Transform* Target() const { return m_Target.Get(); }
    void SetTarget(engine::Transform* target) { m_Target = target; }

    engine::Ref<engine::Transform> m_Target;
};

} // namespace convoy
