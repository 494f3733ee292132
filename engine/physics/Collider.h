#pragma once
// Base of the box, sphere and capsule colliders. A collider takes part in physics while it is
// enabled on an active object: the physics world picks it up in OnEnable and lets it go in
// OnDisable, which ends its contacts at the next fixed step (the other side gets the exits).
//
// Shape settings are plain fields; the world reads them and the transform afresh every fixed
// step, so moving an object or resizing a collider needs no call.
#include <cstdint>
#include <cstring>

#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTrigger*) and never pushes bodies.
    bool isTrigger = false;

    // World-space box around the current shape.
    Bounds bounds() const;
    // Nearest point of the shape to `position`; `position` itself when it is inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // The body this collider moves with: the nearest Rigidbody on this object or a parent.
    Rigidbody* attachedRigidbody() const;
    // This collider alone, whatever its trigger flag.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    ShapeType shapeType() const { return m_Type; }
    // The shape in the world as the transform places it now.
    WorldShape worldShape() const;
    // The same, for a given world pose (position, rotation, lossy scale).
    virtual WorldShape ComputeWorldShape(const Vector3& position, const Quaternion& rotation,
                                         const Vector3& scale) const = 0;

    // Everything besides the pose that ComputeWorldShape reads, bit for bit, so that the world
    // can tell a collider nobody touched from one resized since the last step.
    struct ShapeSettings {
        float values[8] = {};
        // Bit for bit: -0 and 0 differ, as may the shapes made from them.
        bool Same(const ShapeSettings& o) const { return std::memcmp(values, o.values, sizeof values) == 0; }
    };
    // False when the shape may depend on more than these: the world then never reuses it.
    virtual bool GetShapeSettings(ShapeSettings&) const { return false; }

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(ShapeType type) : m_Type(type) {}

private:
    friend class PhysicsWorld;
    ShapeType m_Type;
    std::int32_t m_Proxy = -1;   // slot in the physics world while registered
    std::int32_t m_Touching = 0; // contacts whose Enter went out and whose Exit has not
    bool m_HasIgnores = false;   // some IgnoreCollision pair names this collider
    // attachedRigidbody is looked up again when bodies come or go, or the parent changes; the
    // pointer is only read while the epoch matches, and every body dying moves the epoch.
    mutable Rigidbody* m_Body = nullptr;
    mutable std::uint32_t m_BodyEpoch = 0;
    mutable const Transform* m_BodyParent = nullptr;
    // The world pose from the last step, reused while nothing on the chain up has changed.
    Vector3 m_PosePosition, m_PoseScale;
    Quaternion m_PoseRotation;
    std::uint64_t m_PoseAt = 0;
    bool m_PoseKnown = false;
    ShapeSettings m_Settings; // those last step's shape was made with, when known
    bool m_SettingsKnown = false;
};

} // namespace engine
