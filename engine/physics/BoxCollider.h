#pragma once
// An oriented box: local centre and size, turned and scaled with its object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ShapeType::Box) {}
    Vector3 center;              // local offset
    Vector3 size = Vector3::one; // local full size

    WorldShape ComputeWorldShape(const Vector3& position, const Quaternion& rotation,
                                 const Vector3& scale) const override;
    bool GetShapeSettings(ShapeSettings& settings) const override;
};

} // namespace engine
