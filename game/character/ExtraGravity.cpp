/*
 * Adds Multiplier - 1 times world gravity as an acceleration in each physics step: 2.5 contributes
 * 1.5 on top of normal gravity.
 */
#include "game/character/ExtraGravity.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace convoy {

void ExtraGravity::Start() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
}

void ExtraGravity::FixedUpdate() {
    engine::Rigidbody* body = m_Rigidbody.Get();
    if (!body) return;
    body->AddForce(engine::PhysicsWorld::gravity() * (Multiplier - 1.0f), engine::ForceMode::Acceleration);
}

} // namespace convoy
