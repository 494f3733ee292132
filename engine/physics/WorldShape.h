#pragma once
// A collider's shape placed in the world: what the broad and narrow phases work on.
// Scale is folded in (lossy scale; skew from rotated non-uniform parents is ignored).
#include <cmath>
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Transform;

enum class ShapeType : std::uint8_t { Sphere, Box, Capsule };

struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Vector3 center;
    // Box: its three unit axes. Capsule: axis[0] runs from one cap centre to the other.
    Vector3 axis[3] = {Vector3::right, Vector3::up, Vector3::forward};
    Vector3 halfExtents;   // box
    float radius = 0;      // sphere and capsule
    float halfSegment = 0; // capsule: half the distance between its cap centres

    // Inline: every moving sphere is remade each step.
    static WorldShape Sphere(const Vector3& center, float radius) {
        WorldShape s;
        s.type = ShapeType::Sphere;
        s.center = center;
        s.radius = std::fabs(radius);
        return s;
    }
    static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    // `direction` is the unit axis of the capsule in world space; height includes both caps.
    static WorldShape Capsule(const Vector3& center, const Vector3& direction, float radius, float height);

    // World position, rotation and lossy scale of a transform. The position is the one the
    // transform keeps (the same arithmetic, reused while nothing on the chain changed, and
    // kept for whoever reads it next); rotation and scale are gathered in one walk up.
    static void PoseOf(const Transform& transform, Vector3& position, Quaternion& rotation, Vector3& scale);

    Vector3 SegmentStart() const { return center - axis[0] * halfSegment; }
    Vector3 SegmentEnd() const { return center + axis[0] * halfSegment; }

    Bounds Aabb() const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& p) const;
    // Distance along the ray to the first surface hit, with the surface normal; false when
    // missed or farther than maxDistance. A ray starting inside hits at distance 0.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    void Translate(const Vector3& delta) { center += delta; }
};

} // namespace engine
