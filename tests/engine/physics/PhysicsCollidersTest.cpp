/*
 * Checks how colliders turn their own fields and the transform chain above them into world shapes,
 * and that queries and steps see the current shape. The first group asks colliders, poses and
 * Physics queries directly, without stepping. The PhysicsStillColliders tests let a scene settle
 * for three steps, change one thing and allow one more step, in which an Enter callback must
 * arrive; this limits what may be kept from step to step. There the lists of cases carry the
 * changes, and each case gets its own world and objects.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class PhysicsColliders : public ::testing::Test {
protected:
    TestWorld world{0.02f};
};

// The child's offset (1, 0, 0) is doubled by the parent's scale, turned to (0, 0, -2) and moved to
// (10, 0, -2); the box centre adds 2 upwards. The size (1, 2, 3) doubles to (2, 4, 6), and the
// quarter turn swaps x and z.
TEST_F(PhysicsColliders, ShapeFollowsParentPositionRotationAndScale) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0}); // local +x now points to world -z
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = SceneObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    auto& box = child.AddComponent<BoxCollider>();
    box.center = {0, 1, 0};
    box.size = {1, 2, 3};

    const Bounds b = box.bounds();
    EXPECT_EQ(b.center, Vector3(10, 2, -2));
    EXPECT_EQ(b.size(), Vector3(6, 4, 2)); // local z (3 * 2) lies along world x
    EXPECT_EQ(box.ClosestPoint({0, 2, -2}), Vector3(7, 2, -2));
    EXPECT_EQ(box.ClosestPoint({10, 2.5f, -2}), Vector3(10, 2.5f, -2)); // inside: itself
    // Each coordinate is clamped to the bounds on its own, which for this far point gives the
    // corner (13, 4, -1).
    EXPECT_EQ(box.ClosestPointOnBounds({20, 20, 20}), Vector3(13, 4, -1));

    auto& capsule = child.AddComponent<CapsuleCollider>();
    // Direction 2 is local z, which lies along world x here. Doubled by the scale, the height is 8
    // and the diameter 2.
    capsule.direction = 2;
    capsule.radius = 0.5f;
    capsule.height = 4;
    EXPECT_EQ(capsule.bounds().size(), Vector3(8, 2, 2));
    auto& sphere = child.AddComponent<SphereCollider>();
    child.transform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(sphere.bounds().extents.x, 0.5f * 6, 1e-5f); // the largest axis of the lossy scale
}

// The body may sit on a parent, and may come after the collider or be lost by reparenting; the
// answer must follow without a step being run.
TEST_F(PhysicsColliders, AttachedRigidbodyFollowsBodiesComingAndGoing) {
    SceneObject& tank = SceneObject::Create("tank");
    SceneObject& hull = SceneObject::Create("hull", &tank.transform());
    auto& box = hull.AddComponent<BoxCollider>();
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& body = tank.AddComponent<Rigidbody>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    hull.transform().SetParent(nullptr);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
}

TEST_F(PhysicsColliders, RaycastAndOverlapSphere) {
    auto place = [](const char* name, Vector3 at, bool trigger, int layer) -> Collider& {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition(at);
        o.layer = layer;
        auto& c = o.AddComponent<SphereCollider>();
        c.isTrigger = trigger;
        return c;
    };
    Collider& near = place("near", {0, 0, 5}, true, 0);
    Collider& far = place("far", {0, 0, 10}, false, 4);
    SceneObject& wall = SceneObject::Create("wall");
    wall.transform().SetPosition({0, 0, 20});
    // Turned about the ray's own axis, so the front face stays at z = 19.5 and still looks back
    // along the ray, while the box is no longer aligned with the world axes.
    wall.transform().SetEulerAngles({0, 0, 45});
    auto& wallBox = wall.AddComponent<BoxCollider>();
    wallBox.size = {4, 4, 1};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::back);
    // The last argument leaves out triggers, so the nearer sphere is passed over for the solid one
    // behind it.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward), hit, 100, ~0, false));
    EXPECT_EQ(hit.collider, &far);
    // The mask has every bit but that of layer 4, which takes out the far sphere too and leaves
    // the wall.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward), hit, 100, ~(1 << 4), false));
    EXPECT_EQ(hit.collider, &wallBox);
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    EXPECT_EQ(hit.normal, Vector3::back);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, hit, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::forward, hit));

    std::vector<Collider*> found;
    // Both sphere centres are 2.5 away and their surfaces 2.0, inside the radius of 2.1; reaching
    // the surface is enough, the centre need not be inside.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 2.1f, found), 2);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7.5f}, 2.1f, found, ~0, false), 1);
    // Only one entry after two calls: the second must replace the list instead of adding to it.
    EXPECT_EQ(found, std::vector<Collider*>{&far});
}

// The pose hands out the transform's kept world position, which must be the very bits that
// working the chain out from the locals gives, whoever read it last and whatever moved since.
TEST_F(PhysicsColliders, PosePositionIsTheChainWorkedOutFromTheLocals) {
    // Uneven scales and turns on several levels make the result depend on the order of the
    // arithmetic, so another way of working it out can show in the last bits.
    SceneObject& grand = SceneObject::Create("grand");
    grand.transform().SetLocalPosition({3.1f, -0.7f, 12.9f});
    grand.transform().SetLocalEulerAngles({10, 33, -7});
    grand.transform().SetLocalScale({1.3f, 0.9f, 1.1f});
    SceneObject& holder = SceneObject::Create("holder", &grand.transform());
    holder.transform().SetLocalPosition({-0.3f, 1.7f, 0.45f});
    holder.transform().SetLocalEulerAngles({-21, 5, 77});
    SceneObject& leaf = SceneObject::Create("leaf", &holder.transform());
    leaf.transform().SetLocalPosition({0.11f, 0.2f, -2.3f});
    SceneObject& other = SceneObject::Create("other");
    other.transform().SetLocalEulerAngles({0, 71, 0});
    Transform& t = leaf.transform();

    // Starts in the parent's space and climbs to the root: at each ancestor scale, then rotate,
    // then translate. It reads only local values, so it does not ask for the kept world position
    // it is compared with.
    auto folded = [&] {
        Vector3 p = t.localPosition();
        for (const Transform* q = t.parent(); q; q = q->parent())
            p = q->localRotation() * Vector3::Scale(p, q->localScale()) + q->localPosition();
        return p;
    };
    auto expectFolded = [&](const char* step) {
        SCOPED_TRACE(step);
        Vector3 position, scale;
        Quaternion rotation;
        // The pose is taken before the test itself reads the position, so after a change it cannot
        // lean on another reader having refreshed it.
        WorldShape::PoseOf(t, position, rotation, scale);
        const Vector3 want = folded();
        // Comparing bits is stricter than ==, which treats 0 and -0 as equal.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(position[k]), std::bit_cast<std::uint32_t>(want[k]));
    };
    // The changes run in this order on the same objects, each starting from what the last one
    // left, so inserting one alters the state for those after it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"as built", [] {}},
        {"own world position",
         [&] {
             t.SetPosition({4.4f, 0.3f, 9.7f});
         }},
        {"parent turned",
         [&] {
             holder.transform().Rotate({0, 13, 0});
         }},
        {"grandparent scaled",
         [&] {
             grand.transform().SetLocalScale({0.7f, 1.9f, 1.2f});
         }},
        {"grandparent moved",
         [&] {
             grand.transform().SetPosition({-8, 2, 40});
         }},
        {"new parent", [&] { t.SetParent(&other.transform()); }},
        {"back under the old one", [&] { t.SetParent(&holder.transform(), false); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        expectFolded(name); // nobody read the position since the change
        (void)t.position(); // another reader keeps it...
        expectFolded(name); // ...and the pose reuses it
    }
}

class EnterCounter : public Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// A collider that stays put keeps its pose from step to step; every way of moving it through
// its own transform or one above it must still reach the physics on the next step.
TEST(PhysicsStillColliders, EveryChangeOnTheChainUpMovesTheShape) {
    // The probe waits at x = -5 and the wall starts at 5. Each change brings the wall to -5 by its
    // own route: moving the parent gives -10 + 5, a scale of -1 mirrors the offset of 5, and a
    // half turn about y swings it over.
    struct Case {
        const char* name;
        std::function<void(SceneObject& grand, SceneObject& holder, SceneObject& wall, SceneObject& other)>
            move;
    };
    const std::vector<Case> cases = {
        {"own position",
         [](SceneObject&, SceneObject&, SceneObject& w, SceneObject&) {
             w.transform().SetPosition({-5, 0, 0});
         }},
        {"own local position",
         [](SceneObject&, SceneObject&, SceneObject& w, SceneObject&) {
             w.transform().SetLocalPosition({-5, 0, 0});
         }},
        {"parent position",
         [](SceneObject&, SceneObject& h, SceneObject&, SceneObject&) {
             h.transform().SetPosition({-10, 0, 0});
         }},
        {"parent scale",
         [](SceneObject&, SceneObject& h, SceneObject&, SceneObject&) {
             h.transform().SetLocalScale({-1, 1, 1});
         }},
        {"grandparent rotation",
         [](SceneObject& g, SceneObject&, SceneObject&, SceneObject&) {
             g.transform().SetEulerAngles({0, 180, 0});
         }},
        {"grandparent turned in place",
         [](SceneObject& g, SceneObject&, SceneObject&, SceneObject&) {
             g.transform().Rotate({0, 180, 0});
         }},
        {"new parent", [](SceneObject&, SceneObject&, SceneObject& w,
                          SceneObject& o) { w.transform().SetParent(&o.transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world{0.02f};
        SceneObject& probe = SceneObject::Create("probe");
        probe.transform().SetPosition({-5, 0, 0});
        probe.AddComponent<SphereCollider>().isTrigger = true;
        auto& counter = probe.AddComponent<EnterCounter>();
        SceneObject& grand = SceneObject::Create("grand");
        SceneObject& holder = SceneObject::Create("holder", &grand.transform());
        SceneObject& wall = SceneObject::Create("wall", &holder.transform());
        wall.transform().SetLocalPosition({5, 0, 0});
        wall.AddComponent<BoxCollider>();
        SceneObject& other = SceneObject::Create("other");
        other.transform().SetPosition({-10, 0, 0});
        // These steps let the wall stand still for a while; the assertion then makes sure that the
        // later Enter comes from the change alone.
        world.Step(3);
        ASSERT_EQ(counter.enters, 0);
        c.move(grand, holder, wall, other);
        // Just one step: a change noticed a step late leaves the count at 0 and fails.
        world.Step();
        EXPECT_EQ(counter.enters, 1);
    }
}

// Counts both kinds of Enter, since some cases end in a trigger contact and one in a collision
// between solids.
class MeetCounter : public Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnCollisionEnter(const Collision&) override { ++enters; }
};

// A collider left alone keeps last step's shape; anything else the shape or its pairing
// depends on, changed between steps while the object stays put, must reach the next step.
TEST(PhysicsStillColliders, EveryChangeBesidesThePoseReachesTheNextStep) {
    // The probe is at the origin with radius 0.5 and the wall's object stands at x = 5; only the
    // two cases that disable the collider move it. The size, centre, radius, direction and height
    // changes stretch or shift the shape until it reaches x = 0.
    struct Case {
        const char* name;
        bool probeIsTrigger;
        std::function<Collider&(SceneObject& wall)> make; // 5 to the right of the probe
        std::function<void(Collider& wall)> change;
    };
    const std::vector<Case> cases = {
        {"box size", true, [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             static_cast<BoxCollider&>(c).size = {10, 1, 1};
         }},
        {"box centre", true, [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             static_cast<BoxCollider&>(c).center = {-5, 0, 0};
         }},
        {"sphere radius", true, [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 5; }},
        {"sphere centre", true, [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); },
         [](Collider& c) {
             static_cast<SphereCollider&>(c).center = {-5, 0, 0};
         }},
        {"capsule direction", true,
         [](SceneObject& o) -> Collider& {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             // Upright it is 10 tall but only 0.5 to each side, so it misses the probe until
             // direction 0 lays it along x.
             capsule.height = 10;
             return capsule;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }},
        {"capsule height", true,
         [](SceneObject& o) -> Collider& {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.direction = 0;
             return capsule;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 10; }},
        // Two solid colliders without bodies never meet, whatever their boxes do.
        {"turned trigger", false,
         [](SceneObject& o) -> Collider& {
             // This box spans x from 0 to 10 and reaches the probe from the start, so the zero
             // count before the change shows that solid pairs without a body are left out.
             auto& box = o.AddComponent<BoxCollider>();
             box.size = {10, 1, 1};
             return box;
         },
         [](Collider& c) { c.isTrigger = true; }},
        {"given a body", false,
         [](SceneObject& o) -> Collider& {
             auto& box = o.AddComponent<BoxCollider>();
             box.size = {10, 1, 1};
             return box;
         },
         [](Collider& c) { c.sceneObject().AddComponent<Rigidbody>().isKinematic = true; }},
        // Back in the slot it left, so only its pose tells that it moved.
        {"moved while disabled, within a frame", true,
         [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             c.SetEnabled(false);
             c.transform().SetPosition({0, 0, 0});
             c.SetEnabled(true);
         }},
        {"moved while disabled for a step", true,
         [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); },
         [](Collider& c) {
             c.SetEnabled(false);
             // Runs a step while the collider is off, so its absence is seen before it comes back
             // elsewhere.
             PhysicsWorld::Simulate(0.02f);
             c.transform().SetPosition({0, 0, 0});
             c.SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world{0.02f};
        SceneObject& probe = SceneObject::Create("probe");
        probe.AddComponent<SphereCollider>().isTrigger = c.probeIsTrigger;
        auto& counter = probe.AddComponent<MeetCounter>();
        SceneObject& wall = SceneObject::Create("wall");
        wall.transform().SetPosition({5, 0, 0});
        Collider& collider = c.make(wall);
        world.Step(3);
        ASSERT_EQ(counter.enters, 0);
        c.change(collider);
        world.Step();
        EXPECT_EQ(counter.enters, 1);
    }
}

} // namespace
