#pragma once
// A body that moves its object and the colliders on it and its children.
//
// Dynamic bodies (not kinematic) integrate velocity under gravity and drag every fixed step
// and are pushed out of solid colliders, losing the velocity that points into them (no
// bounce, no friction, no rotation). Kinematic bodies move only when code moves their
// transform; they still make their colliders report contacts and push dynamic bodies.
// A disabled body, or one on an inactive object, is left alone.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;  // world units per second
    float mass = 1.0f; // shares the push between two dynamic bodies; forces divide by it
    float drag = 0.0f; // per second: velocity shrinks by 1 / (1 + drag * dt) each step

    Vector3 position() const;
    // Moves the object now; kinematic bodies use this to follow game code.
    void MovePosition(const Vector3& position);
    // Applied at the next fixed step (Force and Acceleration act over that step).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::int32_t m_Slot = -1; // index in the physics world while registered
    Vector3 m_Acceleration;   // pending Force/Acceleration for the next step
};

} // namespace engine
