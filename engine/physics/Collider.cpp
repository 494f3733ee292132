/*
 * Ties colliders to the physics world's bookkeeping and builds their world shapes on demand.
 * Queries read the transform's current pose, pass it to the subclass's ComputeWorldShape and ask
 * the resulting shape. Each subclass also packs the fields that computation reads into
 * ShapeSettings, so the two methods must change together.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace engine {

Collider::~Collider() {
    // The derived part is already destroyed here, so Release must not reach the pure virtual
    // ComputeWorldShape.
    PhysicsWorld::Release(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Register(*this);
}
void Collider::OnDisable() {
    PhysicsWorld::Unregister(*this);
}
void Collider::OnDestroy() {
    PhysicsWorld::Forget(*this);
}

WorldShape Collider::worldShape() const {
    Vector3 position, scale;
    Quaternion rotation;
    WorldShape::PoseOf(transform(), position, rotation, scale);
    return ComputeWorldShape(position, rotation, scale);
}

Bounds Collider::bounds() const {
    return worldShape().Aabb();
}
Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return worldShape().ClosestPoint(position);
}
Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    // Measured against the box, so a point in an empty corner beside a sphere comes back
    // unchanged.
    return bounds().ClosestPoint(position);
}
Rigidbody* Collider::attachedRigidbody() const {
    return PhysicsWorld::BodyOf(*this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float distance = 0;
    Vector3 normal;
    // A miss returns before hit is written, leaving the caller's previous contents.
    if (!worldShape().Raycast(ray.origin, ray.direction, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

WorldShape BoxCollider::ComputeWorldShape(const Vector3& position, const Quaternion& rotation,
                                          const Vector3& scale) const {
    // The offset is scaled in local space before it is turned. Box takes half extents: size 1 at
    // scale 4 gives 2.
    return WorldShape::Box(position + rotation * Vector3::Scale(center, scale), rotation,
                           Vector3::Scale(size, scale) * 0.5f);
}

bool BoxCollider::GetShapeSettings(ShapeSettings& settings) const {
    // Values not listed become zero, which keeps the bitwise comparison of the whole array
    // meaningful.
    settings = {{center.x, center.y, center.z, size.x, size.y, size.z}};
    return true;
}

WorldShape SphereCollider::ComputeWorldShape(const Vector3& position, const Quaternion& rotation,
                                             const Vector3& scale) const {
    // A sphere stays round under uneven scale by taking the largest magnitude: scale (1, -3, 2)
    // turns radius 0.5 into 1.5.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return WorldShape::Sphere(position + rotation * Vector3::Scale(center, scale), radius * s);
}

bool SphereCollider::GetShapeSettings(ShapeSettings& settings) const {
    settings = {{center.x, center.y, center.z, radius}};
    return true;
}

WorldShape CapsuleCollider::ComputeWorldShape(const Vector3& position, const Quaternion& rotation,
                                              const Vector3& scale) const {
    const int axis = std::clamp(direction, 0, 2);
    Vector3 local;
    local[axis] = 1.0f;
    const float along = std::fabs(scale[axis]);
    // With direction 1 and scale (2, 3, -4), along is 3 and across is 4, so radius 0.5 becomes 2
    // and height 2 becomes 6.
    const float across = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
    return WorldShape::Capsule(position + rotation * Vector3::Scale(center, scale), rotation * local,
                               radius * across, height * along);
}

bool CapsuleCollider::GetShapeSettings(ShapeSettings& settings) const {
    // The integer's bits are stored unconverted, since settings are compared by bits and not as
    // numbers.
    settings = {{center.x, center.y, center.z, radius, height, std::bit_cast<float>(direction)}};
    return true;
}

} // namespace engine
