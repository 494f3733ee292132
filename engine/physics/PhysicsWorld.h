#pragma once
// The fixed-step world behind colliders and bodies. It joins the frame loop's FixedStep phase
// by itself the first time a collider or body is enabled (and again after FrameLoop::Reset).
//
// Each step: integrate dynamic bodies; broad phase (sort and sweep, kept sorted between steps,
// near-linear in the number of colliders); narrow phase (sphere, oriented box, capsule); push
// dynamic bodies out of solid colliders; then deliver the step's contact events, collected
// before any is sent.
//
// Which pairs report:
//   - colliders on the same object, or moving with the same body, never meet;
//   - a trigger reports against any other collider, with or without bodies;
//   - two solid colliders report only when at least one has a body (kinematic counts), so the
//     static road and static drums never talk to each other;
//   - pairs named by IgnoreCollision or whose layers are ignored never meet.
// Touching counts as overlapping (separation <= 0).
//
// Events, per overlapping pair and step: Enter on its first step, then Stay on every step
// (the first included). Exit on the first step the shapes are apart, the pair is ignored or a
// side is waiting to be destroyed; and when a collider leaves (its OnDisable: disabled,
// deactivated, or freed at the end of the frame) its exits go out right then, while both
// sides can still be named.
// Each goes to every awake behaviour on both objects (and on a body's object when the
// collider is a child of it), disabled behaviours included, as the game code expects from its
// original engine. A side whose object is being destroyed or inactive gets nothing; the other
// side still does. Callbacks may destroy, disable, move or create anything: an Enter or Stay
// is dropped when either collider stopped taking part earlier in the same dispatch, exits
// caused mid-dispatch join the end of it, and a pair that never got its Enter never gets an
// Exit.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    // One fixed step of dt seconds. The frame loop calls it; tests and benchmarks may too.
    static void Simulate(float dt);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Pairs stay ignored until asked otherwise or one side is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Layers 0..31, from SceneObject::layer.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Scene queries over the colliders taking part now, at their current transforms.
    // layerMask has a bit per layer; triggers are hit unless hitTriggers is false.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask = ~0,
                        bool hitTriggers = true);
    // Colliders overlapping the sphere, appended to `results` (cleared first); returns how many.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             int layerMask = ~0, bool hitTriggers = true);

    // What the last step did, for tests and benchmarks.
    struct Stats {
        int colliders = 0;
        int bodies = 0;
        int candidatePairs = 0; // pairs whose boxes overlap and may meet
        int contacts = 0;       // pairs that overlap
        int events = 0;         // callbacks delivered
    };
    static const Stats& lastStep();

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;
    static void Register(Collider& collider);
    static void Unregister(Collider& collider); // ends its contacts now, with exits
    static void Release(Collider& collider);    // from the destructor: quietly
    static void Forget(Collider& collider);     // drops its ignore pairs
    static Rigidbody* BodyOf(const Collider& collider);
    static void Register(Rigidbody& body);
    static void Unregister(Rigidbody& body);
    static void Release(Rigidbody& body);
};

} // namespace engine
