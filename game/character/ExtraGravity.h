#pragma once
// Makes a rigid body fall as if gravity were `Multiplier` times as strong, whatever its mass.
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"

namespace convoy {

class ExtraGravity : public engine::Behaviour {
public:
    void Start() override;
    void FixedUpdate() override;

    // Editor-set; 1 adds nothing.
    float Multiplier = 1.0f;

private:
    engine::Ref<engine::Rigidbody> m_Rigidbody;
};

} // namespace convoy
