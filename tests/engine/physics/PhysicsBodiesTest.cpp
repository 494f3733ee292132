/*
 * Drops bodies of different shapes on a road and checks that each falls, lands once and then lies
 * still; two more tests cover kinematic bodies, triggers, impulses, drag and the push between two
 * bodies. Scenes are built from SceneObjects and advanced by world.Step, so positions are read
 * after a known number of steps. The landing test takes its shapes from a list of Drop values,
 * each of which adds its own collider to the falling object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Touches : public Behaviour {
public:
    int enters = 0, exits = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
    void OnCollisionExit(const Collision&) override { ++exits; }
};

// The size is the full extent, so a centre at y = -0.5 with height 1 puts the surface at y = 0.
void Road(Vector3 center, Vector3 size) {
    SceneObject& road = SceneObject::Create("road");
    road.transform().SetPosition(center);
    road.AddComponent<BoxCollider>().size = size;
}

struct Drop {
    std::string name;
    std::function<void(SceneObject&)> shape;
    // Height of the object's origin once it lies still on a road surface at y = 0: 0.5 for a unit
    // box, 1 for an upright capsule.
    float restY;
    bool seam = false; // lands exactly where two road pieces meet
};

void PrintTo(const Drop& d, std::ostream* os) {
    *os << d.name;
}

class PhysicsBodies : public ::testing::TestWithParam<Drop> {
protected:
    TestWorld world{0.02f};
};

TEST_P(PhysicsBodies, ReleasedBodyFallsAndRestsOnTheRoad) {
    const Drop& d = GetParam();
    if (d.seam) {
        // Each piece is 50 long and centred 25 from the origin, so they meet at z = 0, where the
        // body is dropped.
        Road({0, -0.5f, -25}, {10, 1, 50});
        Road({0, -0.5f, 25}, {10, 1, 50});
    } else {
        Road({0, -0.5f, 0}, {10, 1, 100});
    }
    SceneObject& o = SceneObject::Create("falling");
    o.transform().SetPosition({1, 3, 0});
    d.shape(o);
    auto& body = o.AddComponent<Rigidbody>();
    auto& touches = o.AddComponent<Touches>();

    world.Step(30);
    EXPECT_LT(o.transform().position().y, 2.0f); // it really falls
    world.Step(120);
    EXPECT_NEAR(o.transform().position().y, d.restY, 1e-3f);
    EXPECT_LT(body.velocity.Magnitude(), 1e-3f);
    // Resting: no jitter, no sinking, one landing.
    const Vector3 rest = o.transform().position();
    // Measured against the one rest position instead of from step to step, so slow sinking adds up
    // and is caught as well as jitter.
    float drift = 0;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        drift = std::max(drift, Vector3::Distance(o.transform().position(), rest));
    }
    EXPECT_LT(drift, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
    // Contacts are counted per collider, so landing on the seam enters both pieces, once each.
    EXPECT_EQ(touches.enters, d.seam ? 2 : 1);
    EXPECT_EQ(touches.exits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsBodies,
    ::testing::Values(
        Drop{"box", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f},
        Drop{"turned_box",
             [](SceneObject& o) {
                 o.transform().SetEulerAngles({0, 30, 0});
                 o.AddComponent<BoxCollider>().size = {2, 1, 1};
             },
             0.5f},
        Drop{"scaled_sphere",
             [](SceneObject& o) {
                 // Scale 2 times radius 0.25 gives a world radius of 0.5, hence the resting
                 // height.
                 o.transform().SetLocalScale({2, 2, 2});
                 o.AddComponent<SphereCollider>().radius = 0.25f;
             },
             0.5f},
        Drop{"upright_capsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>(); }, 1.0f},
        Drop{"lying_capsule", [](SceneObject& o) { o.AddComponent<CapsuleCollider>().direction = 0; }, 0.5f},
        Drop{"box_on_a_seam", [](SceneObject& o) { o.AddComponent<BoxCollider>(); }, 0.5f, true}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsBodyMotion, KinematicBodiesStayPutAndTriggersDoNotPush) {
    TestWorld world{0.02f};
    Road({0, -0.5f, 0}, {10, 1, 10});
    SceneObject& kinematic = SceneObject::Create("kinematic");
    kinematic.AddComponent<BoxCollider>();
    kinematic.AddComponent<Rigidbody>().isKinematic = true;
    kinematic.transform().SetPosition({0, 0.2f, 0}); // sunk into the road
    SceneObject& ghost = SceneObject::Create("ghost");
    ghost.AddComponent<SphereCollider>().isTrigger = true;
    ghost.AddComponent<Rigidbody>().useGravity = false;
    ghost.transform().SetPosition({3, 0.1f, 0});
    world.Step(10);
    EXPECT_EQ(kinematic.transform().position(), Vector3(0, 0.2f, 0));
    EXPECT_EQ(ghost.transform().position(), Vector3(3, 0.1f, 0));
}

TEST(PhysicsBodyMotion, DragForcesAndMassSharedPushes) {
    TestWorld world{0.02f};
    SceneObject& puck = SceneObject::Create("puck");
    auto& body = puck.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.mass = 2;
    // An impulse changes the velocity at once by impulse over mass, 4 / 2 = 2, with no step
    // needed, so the mass must be set first.
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body.velocity, Vector3(2, 0, 0));
    world.Step(50);
    EXPECT_NEAR(puck.transform().position().x, 2.0f, 1e-3f);
    body.drag = 1;
    world.Step(50);
    // After one second at drag 1 an ideal decay leaves 2 * exp(-1), about 0.74; the bound of about
    // 0.81 leaves room for stepwise integration.
    EXPECT_LT(body.velocity.x, 2.0f * std::exp(-0.9f));

    // Two equal dynamic spheres sunk into each other move apart by half the overlap each.
    SceneObject& a = SceneObject::Create("a");
    a.AddComponent<SphereCollider>();
    a.AddComponent<Rigidbody>().useGravity = false;
    SceneObject& b = SceneObject::Create("b");
    // Radii of 0.5 at a distance of 0.6 overlap by 0.4, so with equal masses each moves 0.2: a to
    // -0.2 and b to 0.8.
    b.transform().SetPosition({0.6f, 0, 10});
    a.transform().SetPosition({0, 0, 10});
    b.AddComponent<SphereCollider>();
    b.AddComponent<Rigidbody>().useGravity = false;
    world.Step();
    EXPECT_NEAR(a.transform().position().x, -0.2f, 1e-4f);
    EXPECT_NEAR(b.transform().position().x, 0.8f, 1e-4f);
}

} // namespace
