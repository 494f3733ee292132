/*
 * Drives particle systems through a hand-stepped world and checks what the steps leave behind:
 * particle counts, play state, stop notices and per-particle values. MakeBurst builds one-shot
 * effects, and StopListener sits on the same object to count the notices. Settings go in before
 * the first Step, because play-on-awake starts the system there and a burst at time 0 fires in
 * that step. Play, Stop, Clear and Emit act at once, while ageing, scheduled emission and notices
 * need a step. Each test makes its TestWorld before any scene object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Counts the stop notices that reach its object. Sitting on the same SceneObject as the system is
// enough to be called; the tests do not register it anywhere.
class StopListener : public Behaviour {
public:
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

// One burst of `count` particles living `lifetime` seconds, not looping.
ParticleSystem& MakeBurst(SceneObject& object, int count, float lifetime,
                          ParticleSystemStopAction action = ParticleSystemStopAction::Callback) {
    // The settings may follow AddComponent because the system does not begin playing until the
    // next step. With the rate at 0 and the single burst at time 0, the first step gives all
    // `count` particles and nothing comes later, so counts can be compared exactly.
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.main().loop = false;
    ps.main().duration = 0.5f;
    ps.main().startLifetime = lifetime;
    ps.main().stopAction = action;
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {ParticleBurst(0, count)};
    return ps;
}

} // namespace

TEST(ParticleSystemTest, EmitsAgesAndStopsThenNotifiesEveryBehaviourOnItsObject) {
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("fx");
    // One listener goes in before the system and one after it, so a notice that depended on
    // component order would miss one of them.
    auto& listener = o.AddComponent<StopListener>();
    ParticleSystem& ps = MakeBurst(o, 12, 1.0f);
    auto& second = o.AddComponent<StopListener>();
    EXPECT_FALSE(ps.isPlaying()); // play-on-awake waits for the first step

    world.Step();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 12);
    const float ageAfterOneStep = ps.particles()[0].remainingLifetime;
    world.Step();
    EXPECT_NEAR(ps.particles()[0].remainingLifetime, ageAfterOneStep - 0.1f, 1e-5f);
    EXPECT_TRUE(ps.isEmitting());
    world.Step(3); // past its 0.5 s duration: no more emission, but still playing
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(listener.stops, 0);
    // The stop needs both emission to be over and the last particle to be gone. The duration ended
    // at 0.5 s but the particles live 1 s, so the system keeps playing for about another half
    // second.
    world.StepUntil([&] { return ps.particleCount() == 0; }, 20);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(listener.stops, 1);
    EXPECT_EQ(second.stops, 1);
    world.Step(5);
    EXPECT_EQ(listener.stops, 1); // once per stop
}

TEST(ParticleSystemTest, ExplicitStopsAndRestarts) {
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("fx");
    auto& listener = o.AddComponent<StopListener>();
    // A 10 s lifetime outlasts the nine steps (0.9 s) of this test, so particles vanish only when
    // they are cleared.
    ParticleSystem& ps = MakeBurst(o, 5, 10.0f);
    world.Step();
    ASSERT_EQ(ps.particleCount(), 5);

    // Stop, clear and play in one frame restart the effect without a stop notice.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps.Clear();
    // Playing again before the next step withdraws the pending notice, since notices go out during
    // a step. The new run fires its burst afresh: 5 particles and not 10, as the old ones were
    // cleared.
    ps.Play();
    world.Step();
    EXPECT_EQ(listener.stops, 0);
    EXPECT_EQ(ps.particleCount(), 5);

    // StopEmitting lets the particles live on; the notice waits for the last one.
    ps.Stop();
    // isStopped speaks of the system's state and IsAlive of particles still around, so both hold
    // here.
    EXPECT_TRUE(ps.isStopped());
    EXPECT_TRUE(ps.IsAlive());
    world.Step();
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_EQ(listener.stops, 0);

    // StopEmittingAndClear: notified in the next render phase.
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // The system had already stopped; clearing removes the particles that held the notice back,
    // yet the call itself does not send it.
    EXPECT_EQ(listener.stops, 0);
    world.Step();
    EXPECT_EQ(listener.stops, 1);

    // Pause freezes ageing.
    ps.Play();
    world.Step();
    ps.Pause();
    // Taken one step after Play. If the later Play restarted the burst instead of resuming it, a
    // fresh particle would read this same value one step on and the EXPECT_LT below would fail.
    const float left = ps.particles()[0].remainingLifetime;
    world.Step(3);
    EXPECT_EQ(ps.particles()[0].remainingLifetime, left);
    ps.Play();
    world.Step();
    EXPECT_LT(ps.particles()[0].remainingLifetime, left);
}

TEST(ParticleSystemTest, StopActionsDisableAndDestroy) {
    TestWorld world(0.1f);
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    MakeBurst(a, 1, 0.15f, ParticleSystemStopAction::Disable);
    // A Ref turns false once its component is destroyed, whereas a plain reference would dangle.
    Ref<ParticleSystem> destroyed = &MakeBurst(b, 1, 0.15f, ParticleSystemStopAction::Destroy);
    // The particles die at 0.15 s, but the stop action also waits for the 0.5 s duration; 8 steps
    // make 0.8 s, past both.
    world.Step(8);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(destroyed);
}

TEST(ParticleSystemTest, ChildSystemsFollowTheParentAndDisablingClears) {
    TestWorld world(0.1f);
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent.transform());
    ParticleSystem& p = MakeBurst(parent, 2, 5);
    ParticleSystem& c = MakeBurst(child, 3, 5);
    // Must come before the first step, or both systems would start by themselves and Play below
    // would prove nothing.
    p.main().playOnAwake = c.main().playOnAwake = false;
    world.Step();
    EXPECT_EQ(c.particleCount(), 0);
    p.Play();
    EXPECT_TRUE(c.isPlaying());
    world.Step();
    EXPECT_EQ(c.particleCount(), 3);
    // Passing false limits the stop to the parent. The next call passes true and reaches the child
    // even though the parent has already stopped.
    p.Stop(false);
    EXPECT_TRUE(c.isPlaying());
    p.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(c.particleCount(), 0);

    c.Play(false);
    world.Step();
    // Clearing happens inside SetActive, with no step in between.
    child.SetActive(false);
    EXPECT_EQ(c.particleCount(), 0);
    EXPECT_TRUE(c.isStopped());
}

TEST(ParticleSystemTest, RateBurstCyclesAndLooping) {
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("fx");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main().duration = 1;
    ps.main().loop = true;
    // Nothing dies in the 3 s of this test, so the count is the number of particles born.
    ps.main().startLifetime = 100;
    ps.emission().rateOverTime = 10;
    ps.emission().bursts = {ParticleBurst(0.25f, 4, 4, 2, 0.5f)}; // at 0.25 and 0.75 of each cycle
    world.Step(10); // one full cycle: 10 from the rate, 8 from the bursts
    EXPECT_EQ(ps.particleCount(), 18);
    world.Step(10);
    EXPECT_EQ(ps.particleCount(), 36);
    // 36 are alive and a third cycle would add 18 for 54; the cap lets in just 4.
    ps.main().maxParticles = 40;
    world.Step(10);
    EXPECT_EQ(ps.particleCount(), 40);
}

TEST(ParticleSystemTest, SameRandomSeedGivesTheSameParticles) {
    // Each run has its own world, gone before the next run starts. The lambda returns by value, so
    // the particle list is a copy that outlives it.
    auto run = [] {
        TestWorld world(1.0f / 30.0f);
        Random::InitState(77);
        SceneObject& o = SceneObject::Create("fx");
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.main().startSpeed = MinMaxCurve(1, 5);
        ps.main().startSize = MinMaxCurve(0.1f, 0.5f);
        ps.main().gravityModifier = 1;
        ps.main().simulationSpace = ParticleSystemSimulationSpace::World;
        ps.shape().shapeType = ParticleSystemShapeType::Sphere;
        world.Step(20);
        return ps.particles();
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Without this, two empty runs would pass with no particle compared.
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i].position.Exact(second[i].position));
        EXPECT_EQ(first[i].size, second[i].size);
    }
}

TEST(ParticleSystemTest, LifetimeModulesAndWorldSpace) {
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("fx");
    o.transform().SetPosition({10, 0, 0});
    ParticleSystem& ps = MakeBurst(o, 1, 1.0f, ParticleSystemStopAction::None);
    ps.main().startSpeed = 2;
    ps.main().simulationSpace = ParticleSystemSimulationSpace::World;
    ps.shape().enabled = false; // straight along +z from the origin
    ps.colorOverLifetime().enabled = true;
    ps.colorOverLifetime().color = Gradient::Linear(Color::white, Color(1, 1, 1, 0));
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().size = AnimationCurve::Linear(0, 1, 1, 0);
    world.Step();
    o.transform().SetPosition({-10, 0, 0}); // world-space particles do not follow
    world.Step(5);                          // half a second old
    // Born in the first step at age 0, the particle has aged 0.5 s over the next five: z is 2 x
    // 0.5 = 1, and alpha and size have each fallen from 1 to 0.5. In local space x would have
    // followed the object to -10.
    const Particle& p = ps.particles().at(0);
    EXPECT_NEAR(p.position.x, 10, 1e-4f);
    EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.size, 0.5f, 1e-4f);
}

// Sizes and colours are worked out when first read: the values must be the ones a step would
// have given, for particles born before the step, born in it, and born after a clear.
TEST(ParticleSystemTest, SizeAndColourReadLateMatchTheirAge) {
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("fx");
    ParticleSystem& ps = MakeBurst(o, 2, 1.0f, ParticleSystemStopAction::None);
    ps.main().startSize = 3.0f;
    ps.colorOverLifetime().enabled = true;
    ps.colorOverLifetime().color = Gradient::Linear(Color::white, Color(1, 1, 1, 0));
    ps.sizeOverLifetime().enabled = true;
    ps.sizeOverLifetime().size = AnimationCurve::Linear(0, 0.7f, 1, 0.1f);
    ps.sizeOverLifetime().sizeMultiplier = 1.3f;
    auto expectAged = [&](const Particle& p) {
        const float age = p.normalizedAge();
        // EXPECT_EQ compares floats exactly and rounding depends on how a product is grouped, so
        // keep the left-to-right order here and the parentheses in expectBorn.
        EXPECT_EQ(p.size, p.startSize * ps.sizeOverLifetime().size.Evaluate(age) * 1.3f);
        EXPECT_EQ(p.color.a, (p.startColor * ps.colorOverLifetime().color.Evaluate(age)).a);
    };
    // Evaluates the curves at 0 and not at the particle's own age, so a newborn that had wrongly
    // aged would fail.
    auto expectBorn = [&](const Particle& p) {
        EXPECT_EQ(p.size, p.startSize * (ps.sizeOverLifetime().size.Evaluate(0) * 1.3f));
        EXPECT_EQ(p.color.a, (p.startColor * ps.colorOverLifetime().color.Evaluate(0)).a);
    };
    world.Step(3);
    ps.Emit(1); // born after the last step, before the read
    const auto& all = ps.particles();
    ASSERT_EQ(all.size(), 3u);
    // After three steps the burst pair is 0.2 s old: the curve gives 0.7 - 0.6 x 0.2 = 0.58, so
    // the size is 3 x 0.58 x 1.3 = 2.262 and alpha is 0.8.
    expectAged(all[0]);
    expectAged(all[1]);
    expectBorn(all[2]);
    world.Step(2);
    // These sizes were already read once; further steps must make them be worked out again, also
    // for the third particle, which was read as a newborn.
    for (const Particle& p : ps.particles())
        expectAged(p);
    ps.Clear();
    ps.Emit(2);
    for (const Particle& p : ps.particles())
        expectBorn(p);
}
