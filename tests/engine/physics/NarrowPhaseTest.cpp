/*
 * Checks NarrowPhase::Collide on pairs of spheres, boxes and capsules whose overlap, normal and
 * depth follow from simple geometry. Cases() builds one table and each parameterized test runs
 * once per row, so a new row is checked in three ways: against its expected values, with the two
 * shapes swapped, and with the second shape pushed out along the reported normal. The shapes are
 * built directly as WorldShape values, so no scene or time step takes part.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/NarrowPhase.h"

using namespace engine;

namespace {

WorldShape Sphere(Vector3 c, float r) {
    return WorldShape::Sphere(c, r);
}
// The angles are in degrees; left out, the box stands square to the axes.
WorldShape Box(Vector3 c, Vector3 half, Vector3 euler = {}) {
    return WorldShape::Box(c, Quaternion::Euler(euler), half);
}
WorldShape Capsule(Vector3 c, Vector3 dir, float r, float h) {
    return WorldShape::Capsule(c, dir, r, h);
}

// The normal and depth are compared only when overlap is true, so rows for separate shapes leave
// them at zero.
struct Case {
    std::string name;
    WorldShape a, b;
    bool overlap;
    Vector3 normal; // from a to b
    float depth;
};

// Half extents of a 10 x 1 x 100 slab. The rows centre it at y = -0.5, which puts its top face at
// y = 0.
const Vector3 kRoadHalf{5, 0.5f, 50};

// Depth is how far the surfaces pass each other. Beside a box face at 0.5, a sphere at 0.8 with
// radius 0.5 starts at 0.3, so the depth is 0.2. A capsule's height includes its caps: centred at
// y = 0.8 with height 3 it reaches down to -0.7, which is 0.7 deep in the road. A unit cube turned
// by 45 degrees reaches 0.7071 along the axis instead of 0.5.
std::vector<Case> Cases() {
    return {
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({3, 0, 0}, 1), false, {}, 0},
        {"spheres overlapping", Sphere({0, 0, 0}, 1), Sphere({1.5f, 0, 0}, 1), true, Vector3::right, 0.5f},
        {"sphere beside box", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Sphere({0.8f, 0, 0}, 0.5f), true,
         Vector3::right, 0.2f},
        {"sphere first, box second", Sphere({0.8f, 0, 0}, 0.5f), Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true,
         Vector3::left, 0.2f},
        {"sphere centre inside box", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), Sphere({0, 0.4f, 0}, 0.25f), true,
         Vector3::up, 0.35f},
        {"sphere on a turned box's corner", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 45}),
         Sphere({0.8f, 0, 0}, 0.2f), true, Vector3::right, 0.2f - (0.8f - 0.70710678f)},
        {"sphere off a turned box's face",
         Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 45}),
         Sphere({0.6f, 0.6f, 0}, 0.2f),
         false,
         {},
         0},
        {"box against a turned box", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
         Box({1.1f, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 45, 0}), true, Vector3::right, 0.5f + 0.70710678f - 1.1f},
        {"turned boxes whose bounds overlap",
         Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 45}),
         Box({1, 1, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 45}),
         false,
         {},
         0},
        {"box resting on the road", Box({0, -0.5f, 0}, kRoadHalf), Box({0.3f, 0.45f, 2}, {0.5f, 0.5f, 0.5f}),
         true, Vector3::up, 0.05f},
        {"capsule beside sphere", Capsule({0, 0, 0}, Vector3::up, 0.5f, 2), Sphere({0.8f, 0.3f, 0}, 0.5f),
         true, Vector3::right, 0.2f},
        {"crossed capsules", Capsule({0, 0, 0}, Vector3::right, 0.25f, 2),
         Capsule({0, 0.4f, 0}, Vector3::forward, 0.25f, 2), true, Vector3::up, 0.1f},
        {"parallel capsules", Capsule({0, 0, 0}, Vector3::right, 0.25f, 2),
         Capsule({0.5f, 0.4f, 0}, Vector3::right, 0.25f, 2), true, Vector3::up, 0.1f},
        {"capsule lying on the road", Box({0, -0.5f, 0}, kRoadHalf),
         Capsule({0, 0.45f, 0}, Vector3::right, 0.5f, 2), true, Vector3::up, 0.05f},
        {"capsule cap in the road", Box({0, -0.5f, 0}, kRoadHalf),
         Capsule({0, 1.2f, 0}, Vector3::up, 0.5f, 3), true, Vector3::up, 0.3f},
        {"capsule core in the road", Box({0, -0.5f, 0}, kRoadHalf),
         Capsule({0, 0.8f, 0}, Vector3::up, 0.5f, 3), true, Vector3::up, 0.7f},
        {"capsule above the road",
         Box({0, -0.5f, 0}, kRoadHalf),
         Capsule({0, 1.6f, 0}, Vector3::up, 0.5f, 3),
         false,
         {},
         0},
        {"capsule across a turned box's edge", Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 45}),
         Capsule({0, 0.9f, 0}, Vector3::forward, 0.25f, 4), true, Vector3::up, 0.25f - (0.9f - 0.70710678f)},
    };
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsNarrowPhase : public ::testing::TestWithParam<Case> {};

TEST_P(PhysicsNarrowPhase, FindsOverlapNormalAndDepth) {
    const Case& c = GetParam();
    Manifold m;
    ASSERT_EQ(NarrowPhase::Collide(c.a, c.b, m), c.overlap);
    if (!c.overlap) return;
    EXPECT_NEAR(m.depth, c.depth, 1e-3f);
    // For unit vectors a dot product near 1 means the same direction, so a flipped normal, which
    // gives -1, fails here.
    EXPECT_NEAR(Vector3::Dot(m.normal, c.normal), 1.0f, 1e-4f) << m.normal;
    // The contact point lies in (or on) both shapes.
    EXPECT_LT(Vector3::Distance(c.a.ClosestPoint(m.point), m.point), 2e-3f) << m.point;
    EXPECT_LT(Vector3::Distance(c.b.ClosestPoint(m.point), m.point), 2e-3f) << m.point;
}

TEST_P(PhysicsNarrowPhase, SwappedOrderFlipsNormalOnly) {
    const Case& c = GetParam();
    Manifold ab, ba;
    ASSERT_EQ(NarrowPhase::Collide(c.a, c.b, ab), NarrowPhase::Collide(c.b, c.a, ba));
    if (!c.overlap) return;
    EXPECT_NEAR(ab.depth, ba.depth, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(ab.normal, ba.normal), -1.0f, 1e-4f);
}

TEST_P(PhysicsNarrowPhase, PushingAlongNormalByDepthSeparates) {
    const Case& c = GetParam();
    Manifold m;
    if (!NarrowPhase::Collide(c.a, c.b, m)) return;
    WorldShape moved = c.b;
    // The normal points from a to b, so b is the one to move; the extra 1e-3 clears exact touching
    // and rounding.
    moved.Translate(m.normal * (m.depth + 1e-3f));
    Manifold after;
    EXPECT_FALSE(NarrowPhase::Collide(c.a, moved, after)) << "still " << after.depth << " deep";
}

// Googletest allows only letters, digits and underscores in these names and needs them unique, so
// two rows may not differ by punctuation alone.
INSTANTIATE_TEST_SUITE_P(Shapes, PhysicsNarrowPhase, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

} // namespace
