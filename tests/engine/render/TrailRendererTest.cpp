/*
 * Steps a world and inspects the points that a TrailRenderer keeps. A trail gains points during a
 * step, not when its object moves, so each move is followed by a Step before the points are read.
 * The last point is a head that follows the object; those before it stay fixed until they grow too
 * old. The waking test also relies on the order in which its objects are created.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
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
    // Distance is measured from the last fixed point, not from the head: this move is only 0.2,
    // but 0.6 from the origin exceeds 0.5.
    o.transform().SetPosition({0, 0, 0.6f});
    world.Step(); // far enough: the head stays and a new one starts
    ASSERT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.GetPosition(1), Vector3(0, 0, 0.6f));

    // Standing still, the fixed points fade out after `time`.
    world.Step(4);
    // The origin point is 0.7 s old by now, past the 0.35 s limit, so the trail begins at 0.6.
    EXPECT_EQ(trail.positionCount(), 2);
    EXPECT_EQ(trail.GetPosition(0), Vector3(0, 0, 0.6f));

    // Emission goes off first, or the step after Clear would lay a new first point.
    trail.SetEmitting(false);
    trail.Clear();
    world.Step();
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_NEAR(trail.WidthAt(0.5f), 1.0f, 1e-6f);
    trail.SetWidths(2, 0);
    // Width runs evenly from 2 to 0, so a quarter of the way along gives 2 x 0.75 = 1.5.
    EXPECT_NEAR(trail.WidthAt(0.25f), 1.5f, 1e-5f);
}

namespace {
// Wakes pooled objects from inside the render phase, as a finished effect does in play.
class WakeOnStop : public Behaviour {
public:
    // Not owned; the objects must still exist when the notice comes.
    std::vector<SceneObject*> wake;
    void OnParticleSystemStopped() override {
        for (SceneObject* o : wake)
            o->SetActive(true);
    }
};
} // namespace

TEST(RenderTrailTest, RendererWokenDuringTheRenderPhaseIsSteppedThereOnlyIfMadeLater) {
    TestWorld world(0.1f);
    // The render walk meets the objects in creation order: before, fx, after. The callback on fx
    // therefore wakes one trail behind it and one ahead.
    SceneObject& before = SceneObject::Create("before");
    auto& early = before.AddComponent<TrailRenderer>();
    before.SetActive(false);

    SceneObject& fx = SceneObject::Create("fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.main().loop = false;
    ps.main().duration = 0.05f;
    ps.main().startLifetime = 0.05f;
    ps.main().stopAction = ParticleSystemStopAction::Callback;
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {ParticleBurst(0, 1)};
    auto& waker = fx.AddComponent<WakeOnStop>();

    SceneObject& after = SceneObject::Create("after");
    auto& late = after.AddComponent<TrailRenderer>();
    after.SetActive(false);
    waker.wake = {&before, &after};

    // Ends with the very step whose callback woke the objects; one more step would add a point to
    // both counts below.
    world.StepUntil([&] { return before.activeSelf(); }, 20);
    ASSERT_TRUE(before.activeSelf());
    EXPECT_EQ(early.positionCount(), 0); // already passed in this walk
    EXPECT_EQ(late.positionCount(), 1);  // still ahead in it
    world.Step();
    EXPECT_EQ(early.positionCount(), 1);
    EXPECT_EQ(late.positionCount(), 2);
}

TEST(RenderTrailTest, DisabledTrailIsLeftAloneAndKeepsItsPoints) {
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("bullet");
    auto& trail = o.AddComponent<TrailRenderer>();
    // Long enough that no point expires by age in this 1 s test.
    trail.SetTime(10);
    trail.SetMinVertexDistance(0.5f);
    world.Step();
    o.transform().SetPosition({0, 0, 1});
    world.Step();
    ASSERT_EQ(trail.positionCount(), 2);

    for (bool viaObject : {false, true}) {
        SCOPED_TRACE(viaObject ? "object deactivated" : "component disabled");
        // A copy to compare against. The second round starts from the trail that the first one
        // left.
        const std::vector<TrailPoint> kept = trail.points();
        if (viaObject)
            o.SetActive(false);
        else
            trail.SetEnabled(false);
        // Moved while switched off, so a trail still following would gain a point or shift its
        // head.
        o.transform().Translate({0, 0, 1});
        world.Step(3);
        ASSERT_EQ(trail.positionCount(), static_cast<int>(kept.size()));
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(trail.points()[i].position, kept[i].position);
            EXPECT_EQ(trail.points()[i].time, kept[i].time);
        }
        if (viaObject)
            o.SetActive(true);
        else
            trail.SetEnabled(true);
        world.Step(); // back on: follows the object again from where it now is
        EXPECT_EQ(trail.points().back().position, o.transform().position());
        // The kept points survive being switched back on, so the trail grows and does not start
        // over.
        EXPECT_GT(trail.positionCount(), static_cast<int>(kept.size()));
    }
}
