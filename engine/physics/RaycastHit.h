#pragma once
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr; // valid until the collider is destroyed; keep a Ref to hold on

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

} // namespace engine
