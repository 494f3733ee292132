#pragma once
// A capsule along one local axis, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ShapeType::Capsule) {}
    Vector3 center;
    float radius = 0.5f; // scaled by the larger of the two cross axes
    float height = 2.0f; // end to end, caps included; never less than twice the radius
    int direction = 1;   // local axis the capsule runs along: 0 x, 1 y, 2 z

    WorldShape ComputeWorldShape(const Vector3& position, const Quaternion& rotation,
                                 const Vector3& scale) const override;
    bool GetShapeSettings(ShapeSettings& settings) const override;
};

} // namespace engine
