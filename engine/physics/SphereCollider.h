#pragma once
// A sphere; non-uniform scale takes its largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ShapeType::Sphere) {}
    Vector3 center;
    float radius = 0.5f; // scaled by the largest axis of the lossy scale

    WorldShape ComputeWorldShape(const Vector3& position, const Quaternion& rotation,
                                 const Vector3& scale) const override;
    bool GetShapeSettings(ShapeSettings& settings) const override;
};

} // namespace engine
