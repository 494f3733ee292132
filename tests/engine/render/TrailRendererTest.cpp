#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

TEST(RenderTrailTest, FollowsTheTransformAndDropsOldPoints) {
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("bullet");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.SetTime(0.35f);
    trail.SetMinVertexDistance(0.5f);

    world.Step(); // the first point
    ASSERT_EQ(trail.positionCount(), 1);
    o.transform().SetPosition({0, 0, 0.2f});
    world.Step(); // a head that follows the object
    ASSERT_EQ(trail.positionCount(), 2);
    o.transform().SetPosition({0, 0, 0.4f});
    world.Step(); // still closer than 0.5 to the first point: the head moves
    ASSERT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.GetPosition(1), Vector3(0, 0, 0.4f));
    o.transform().SetPosition({0, 0, 0.6f});
    world.Step(); // far enough: the head stays and a new one starts
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.GetPosition(1), Vector3(0, 0, 0.6f));

    // Standing still, the fixed points fade out after `time`.
    world.Step(4);
    EXPECT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 0.6f));

    trail.SetEmitting(false);
    trail.Clear();
    world.Step();
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_NEAR(trail.WidthAt(0.5f), 1.0f, 1e-6f);
    trail.SetWidths(2, 0);
    EXPECT_NEAR(trail.WidthAt(0.25f), 1.5f, 1e-5f);
}
