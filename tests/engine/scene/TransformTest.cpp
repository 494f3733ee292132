/*
 * Checks the arithmetic between local and world space along a chain of parents, and that values a
 * transform keeps between reads never go stale. The first two tests use poses small enough to work
 * out by hand. The other two apply a list of named changes to one hierarchy, and after each change
 * compare what the transforms return with lambdas that start from the local values alone. Those
 * comparisons are made byte for byte, so the lambdas must do the same operations in the same order
 * as the engine.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(TransformTest, WorldPoseFollowsTheParentChain) {
    TestWorld world;
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = SceneObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // +z of a parent turned 90 degrees about y points along +x; scale 2 doubles the offset.
    EXPECT_EQ(child.transform().position(), Vector3(12, 0, 0));
    // A direction takes the parent's rotation but not its scale, so its length stays 1.
    EXPECT_EQ(child.transform().forward(), Vector3(1, 0, 0));
    // Back the same way: 12 less 10 leaves 2 along x, the inverse turn makes it 2 along z, and
    // dividing by the scale gives 1.
    EXPECT_EQ(parent.transform().InverseTransformPoint(child.transform().position()), Vector3(0, 0, 1));
    // The world offset from the parent is 5 along y, which the turn about y leaves alone and the
    // scale of 2 halves to 2.5.
    child.transform().SetPosition({10, 5, 0});
    EXPECT_EQ(child.transform().localPosition(), Vector3(0, 2.5f, 0));
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    TestWorld world;
    auto& a = SceneObject::Create("a");
    a.transform().SetLocalPosition({5, 0, 0});
    auto& b = SceneObject::Create("b");
    b.transform().SetLocalPosition({1, 2, 3});
    // The world position is kept, so the local one becomes 1 less 5, that is -4, along x.
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(b.transform().localPosition(), Vector3(-4, 2, 3));
    auto& c = SceneObject::Create("c");
    c.transform().SetLocalPosition({1, 0, 0});
    // With false the local position is kept instead, and the world position becomes 5 plus 1.
    c.transform().SetParent(&a.transform(), false);
    EXPECT_EQ(c.transform().position(), Vector3(6, 0, 0));
    EXPECT_EQ(a.transform().Find("c"), &c.transform());
    // No cycles.
    a.transform().SetParent(&c.transform());
    // The request to put a under its own child is refused and logged as an error; a stays at the
    // top level.
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "child"));
}

// World position and rotation are kept between reads; after any change anywhere up the chain
// they must be, to the bit, what working them out afresh from the local values gives.
TEST(TransformTest, KeptWorldPoseFollowsEveryChangeUpTheChain) {
    TestWorld world;
    auto& top = SceneObject::Create("top").transform();
    auto& mid = SceneObject::Create("mid", &top).transform();
    auto& leaf = SceneObject::Create("leaf", &mid).transform();
    auto& other = SceneObject::Create("other").transform();
    top.SetLocalPosition({1, 2, 3});
    mid.SetLocalRotation(Quaternion::Euler(10, 20, 30));
    mid.SetLocalPosition({0.5f, 0, -1});
    leaf.SetLocalPosition({0.25f, 4, 0.125f});
    leaf.SetLocalRotation(Quaternion::Euler(-5, 45, 0));
    other.SetLocalRotation(Quaternion::Euler(0, -70, 0));
    other.SetLocalScale({2, 3, 0.5f});
    // The same operations in the same order as the chain walk, so equal to the bit.
    std::function<Quaternion(const Transform&)> freshRotation = [&](const Transform& t) {
        // Multiplies from the root down, as in (top * mid) * leaf. Floating-point products depend
        // on the grouping, so another one could differ in the last bits.
        return t.parent() ? freshRotation(*t.parent()) * t.localRotation() : t.localRotation();
    };
    auto fresh = [&](const Transform& t, Vector3& position, Quaternion& rotation) {
        position = t.localPosition();
        // Goes from the transform up to the root, and at each parent scales first, then turns,
        // then moves.
        for (const Transform* p = t.parent(); p; p = p->parent())
            position = p->localRotation() * Vector3::Scale(position, p->localScale()) + p->localPosition();
        rotation = freshRotation(t);
    };
    std::function<Vector3(const Transform&, const Vector3&)> freshInverse = [&](const Transform& t,
                                                                                const Vector3& w) {
        // The point is first taken into the parent's space, so the steps below start at the root
        // and undo move, turn and scale in that order, the reverse of the way up.
        const Vector3 p = t.parent() ? freshInverse(*t.parent(), w) : w;
        const Vector3 u = Quaternion::Inverse(t.localRotation()) * (p - t.localPosition());
        const Vector3 s = t.localScale(); // never zero here
        return Vector3(u.x / s.x, u.y / s.y, u.z / s.z);
    };
    const Vector3 probe{0.3f, -2, 5};
    // The steps add up: each starts from the hierarchy the earlier ones left, so moving or
    // dropping one changes what the later ones cover.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"start", [] {}},
        {"top moves",
         [&] {
             top.SetLocalPosition({-7, 0.5f, 2});
         }},
        {"top turns", [&] { top.SetLocalRotation(Quaternion::Euler(0, 33, 0)); }},
        {"mid turned in world space under a top-level parent",
         [&] {
             // This local rotation hides the TestWorld of the same name within the lambda.
             const Quaternion world = Quaternion::Euler(15, -40, 5);
             // Top has no parent here, so its local rotation is also its world rotation and one
             // inversion is enough. The result is compared inside the step, before the checks
             // below read anything.
             const Quaternion expected = Quaternion::Inverse(top.localRotation()) * world;
             mid.SetRotation(world);
             const Quaternion local = mid.localRotation();
             EXPECT_EQ(std::memcmp(&local, &expected, sizeof local), 0);
         }},
        {"mid scales",
         [&] {
             mid.SetLocalScale({1.5f, 1.5f, 1.5f});
         }},
        {"mid turns by euler angles",
         [&] {
             mid.SetLocalEulerAngles({0, 0, 90});
         }},
        {"leaf set in world space",
         [&] {
             // The checks start from the local position this leaves in leaf, so they allow for the
             // rounding of the way back and do not ask for exactly 3 in world space.
             leaf.SetPosition({3, 3, 3});
         }},
        {"leaf turned in world space", [&] { leaf.SetRotation(Quaternion::Euler(1, 2, 3)); }},
        {"mid moves to other, keeping its pose", [&] { mid.SetParent(&other); }},
        {"mid moves to top, not keeping it", [&] { mid.SetParent(&top, false); }},
        {"other turns, nothing of it read",
         [&] {
             other.Rotate({0, 10, 0});
         }},
        {"mid to the top level", [&] { mid.SetParent(nullptr); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        for (int read = 0; read < 2; ++read) // the second read comes from what was kept
            for (const Transform* t : {&top, &mid, &leaf, &other}) {
                Vector3 position;
                Quaternion rotation;
                fresh(*t, position, rotation);
                const Vector3 p = t->position();
                const Quaternion q = t->rotation();
                // Comparing bytes leaves no tolerance: a difference in the last bit fails, and so
                // does a zero of the other sign.
                EXPECT_EQ(std::memcmp(&p, &position, sizeof p), 0) << t->name();
                EXPECT_EQ(std::memcmp(&q, &rotation, sizeof q), 0) << t->name();
                // The way into local space is checked on both reads too, against a point that has
                // nothing to do with the hierarchy.
                const Vector3 back = t->InverseTransformPoint(probe);
                const Vector3 freshBack = freshInverse(*t, probe);
                EXPECT_EQ(std::memcmp(&back, &freshBack, sizeof back), 0) << t->name();
            }
    }
}

// Setting the same world rotation again reuses the local one it gave last time while the
// chain above stands; after any change up the chain it must again match a fresh inversion.
TEST(TransformTest, RepeatedWorldRotationFollowsEveryChangeUpTheChain) {
    TestWorld world;
    auto& top = SceneObject::Create("top").transform();
    auto& mid = SceneObject::Create("mid", &top).transform();
    auto& leaf = SceneObject::Create("leaf", &mid).transform();
    auto& other = SceneObject::Create("other").transform();
    top.SetLocalRotation(Quaternion::Euler(5, 10, 15));
    mid.SetLocalRotation(Quaternion::Euler(10, 20, 30));
    other.SetLocalRotation(Quaternion::Euler(0, -70, 0));
    // The same target is used throughout, so each call repeats an earlier request and only the
    // chain above leaf tells whether the earlier result still holds.
    const Quaternion target = Quaternion::Euler(12, -34, 56);
    std::function<Quaternion(const Transform&)> freshRotation = [&](const Transform& t) {
        return t.parent() ? freshRotation(*t.parent()) * t.localRotation() : t.localRotation();
    };
    // Some steps change the rotation above leaf and some do not. Turning leaf locally leaves the
    // chain alone but overwrites its local rotation, so the next call must still put the right one
    // back.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"start", [] {}},
        {"top turns", [&] { top.SetLocalRotation(Quaternion::Euler(0, 33, 0)); }},
        {"mid turns in world space", [&] { mid.SetRotation(Quaternion::Euler(-8, 4, 2)); }},
        {"mid moves and scales",
         [&] {
             // Neither position nor scale takes part in a rotation, so the expected local value is
             // the same as before this step.
             mid.SetLocalPosition({1, 2, 3});
             mid.SetLocalScale({2, 2, 2});
         }},
        {"leaf turned locally in between", [&] { leaf.SetLocalRotation(Quaternion::Euler(90, 0, 0)); }},
        {"leaf moves to a top-level parent", [&] { leaf.SetParent(&other, false); }},
        {"that parent turns",
         [&] {
             // Leaf hangs under other by now, so this makes the result kept from the previous step
             // out of date.
             other.Rotate({0, 10, 0});
         }},
        {"leaf back under mid", [&] { leaf.SetParent(&mid, false); }},
        {"mid moves to other", [&] { mid.SetParent(&other); }},
        {"leaf to the top level", [&] { leaf.SetParent(nullptr); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        for (int set = 0; set < 2; ++set) { // the second set reuses the first one's result
            leaf.SetRotation(target);
            // For leaf under mid under top this is the inverse of top * mid, times the target.
            // Without a parent the target itself must come back, unchanged to the bit.
            const Quaternion expected =
                leaf.parent() ? Quaternion::Inverse(freshRotation(*leaf.parent())) * target : target;
            const Quaternion local = leaf.localRotation();
            EXPECT_EQ(std::memcmp(&local, &expected, sizeof local), 0) << "set " << set;
        }
    }
}

} // namespace
