#pragma once
// What a solid contact hands to OnCollisionEnter/Stay/Exit. Seen from the receiving side:
// `collider` is the other collider, and contact normals point from it towards the receiver.
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;       // unit, towards the receiving collider
    float separation = 0; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Lives only for the duration of the callback: copy what you need, keep Refs, not pointers.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if any
    Vector3 relativeVelocity;           // the other body's velocity minus the receiver's
    std::vector<ContactPoint> contacts; // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
    SceneObject& sceneObject() const;
    Transform& transform() const;
};

} // namespace engine
