/*
 * Ties a body's enabled lifetime to its registration in the physics world, and turns forces into
 * either acceleration held for the next step or an immediate change of velocity.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

Rigidbody::~Rigidbody() {
    PhysicsWorld::Release(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Register(*this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Unregister(*this);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::MovePosition(const Vector3& p) {
    transform().SetPosition(p);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A mass of zero or less acts as 1, which avoids dividing by zero.
    const float inverseMass = mass > 0 ? 1.0f / mass : 1.0f;
    switch (mode) {
    case ForceMode::Force:
        m_Acceleration += force * inverseMass;
        break;
    case ForceMode::Acceleration:
        m_Acceleration += force;
        break;
    case ForceMode::Impulse:
        velocity += force * inverseMass;
        break;
    case ForceMode::VelocityChange:
        velocity += force;
        break;
    }
}

} // namespace engine
