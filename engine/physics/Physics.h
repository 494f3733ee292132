/*
 * Static forwarders that keep no state, so a change made here acts on the one world that every
 * caller shares. By default queries have no distance limit and accept all 32 layers.
 */
#pragma once
// The game-facing name for scene queries and world settings; PhysicsWorld holds them.
#include <limits>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // `hit` is written only when something is struck, so read it only after a true result.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = ~0,
                        bool hitTriggers = true) {
        return PhysicsWorld::Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
    }
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = ~0) {
        // Takes no trigger choice, so PhysicsWorld's own default applies.
        return PhysicsWorld::Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
    }
    // Clears `results` before filling it and returns its new size.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             int layerMask = ~0, bool hitTriggers = true) {
        return PhysicsWorld::OverlapSphere(center, radius, results, layerMask, hitTriggers);
    }
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true) {
        PhysicsWorld::IgnoreCollision(a, b, ignore);
    }
    // Layers outside 0..31 are logged as an error and change nothing.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld::IgnoreLayerCollision(a, b, ignore);
    }
    static Vector3 gravity() { return PhysicsWorld::gravity(); }
    static void SetGravity(const Vector3& g) { PhysicsWorld::SetGravity(g); }
};

} // namespace engine
