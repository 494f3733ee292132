#include <gtest/gtest.h>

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
    EXPECT_EQ(child.transform().forward(), Vector3(1, 0, 0));
    EXPECT_EQ(parent.transform().InverseTransformPoint(child.transform().position()), Vector3(0, 0, 1));
    child.transform().SetPosition({10, 5, 0});
    EXPECT_EQ(child.transform().localPosition(), Vector3(0, 2.5f, 0));
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    TestWorld world;
    auto& a = SceneObject::Create("a");
    a.transform().SetLocalPosition({5, 0, 0});
    auto& b = SceneObject::Create("b");
    b.transform().SetLocalPosition({1, 2, 3});
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(b.transform().localPosition(), Vector3(-4, 2, 3));
    auto& c = SceneObject::Create("c");
    c.transform().SetLocalPosition({1, 0, 0});
    c.transform().SetParent(&a.transform(), false);
    EXPECT_EQ(c.transform().position(), Vector3(6, 0, 0));
    EXPECT_EQ(a.transform().Find("c"), &c.transform());
    // No cycles.
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "child"));
}

} // namespace
