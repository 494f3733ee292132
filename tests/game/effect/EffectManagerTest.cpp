/*
 * Plays pooled effects with real particle systems and follows each one from Play to its return to
 * the pool. The manager takes a player from the pool for the effect's type, and a judge on each
 * particle system reports when that system stops. Once the counted systems have stopped, the
 * player marks itself ended, raises its end event and goes back, inactive, under the manager. The
 * tests step the world until this happens by itself, then cover lost parents, missing templates
 * and destroyed players. The last test exercises the simpler ParticlePlayer, which uses no manager
 * or pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/effect/EffectManager.h"
#include "game/effect/ParticleEndJudge.h"
#include "game/effect/ParticlePlayer.h"
#include "support/TestWorld.h"

using namespace convoy::Effect;
using engine::ParticleSystem;
using engine::SceneObject;
using engine::Template;
using testing_support::TestWorld;

namespace {

// A single burst of one particle that lives `lifetime` seconds; looping when lifetime < 0.
ParticleSystem& AddSystem(SceneObject& parent, const char* name, float lifetime) {
    SceneObject& o = SceneObject::Create(name, &parent.transform());
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main().loop = lifetime < 0;
    ps.main().duration = 0.1f;
    // A looping system emits again every 0.1 s while each particle lives 0.5 s, so it never runs
    // empty and never stops by itself.
    ps.main().startLifetime = lifetime < 0 ? 0.5f : lifetime;
    // With continuous emission off, the burst at time 0 is the only source of particles, so a
    // system that does not loop lasts about as long as its one particle.
    ps.emission().rateOverTime = 0;
    ps.emission().bursts = {engine::ParticleBurst(0, 1)};
    return ps;
}

// A counted system, and optionally an uncounted one.
Template<EffectPlayer> MakeEffect(std::string name, float counted, float uncounted = 0) {
    // The builder runs later, when an instance is needed, so it captures its arguments by value.
    // The tests rely on the order here: entry 0 is the counted system and entry 1, if present, the
    // uncounted one. An uncounted lifetime of 0 means no second system, while a negative one still
    // adds a looping system.
    return Template<EffectPlayer>(name, [=](SceneObject& root) -> EffectPlayer& {
        auto& player = root.AddComponent<EffectPlayer>();
        player.m_ParticleDataList.emplace_back(&AddSystem(root, "counted", counted), true);
        if (uncounted != 0) player.m_ParticleDataList.emplace_back(&AddSystem(root, "uncounted", uncounted), false);
        return player;
    });
}

class EffectManagerTest : public ::testing::Test {
protected:
    TestWorld world{0.1f};
    EffectManager* manager = nullptr;
    int ends = 0;

    // DrumBreak is deliberately absent from the list, which gives the tests a type without a
    // template or a pool.
    void SetUp() override {
        auto data = std::make_shared<EffectDataList>();
        data->m_EffectDataList = {
            {EffectType::Hit, MakeEffect("Hit", 0.3f)},
            {EffectType::LevelUp, MakeEffect("LevelUp", 0.3f, -1)},  // the uncounted one loops
            {EffectType::MoneyGet, Template<EffectPlayer>()},         // no template: skipped...
            {EffectType::MoneyGet, MakeEffect("MoneyGet", 0.2f)},     // ...in favour of this one
            {EffectType::ModelChange, MakeEffect("ModelChange", 0.4f, 0.1f)},
        };
        manager = &SceneObject::Create("EffectManager").AddComponent<EffectManager>();
        manager->m_EffectDataList = data;
    }

    EffectPlayer* PlayCounting(EffectType type, engine::Vector3 pos = {}, engine::Transform* parent = nullptr) {
        EffectPlayer* p = manager->Play(type, pos, parent);
        // A reused player keeps its handlers, so one is added only when the event is empty. Adding
        // another on each play would count the second end twice.
        if (p && p->OnEndEvent.Empty()) p->OnEndEvent.Add([this](EffectPlayer*) { ++ends; });
        return p;
    }
    // A player counts as idle only when all three parts of its return are done: the flag is set,
    // the object is inactive and it sits under the manager again.
    bool Idle(EffectPlayer* p) const {
        return p->IsEnd() && !p->sceneObject().activeSelf() && p->transform().parent() == &manager->transform();
    }
};

} // namespace

TEST_F(EffectManagerTest, PlaysPlaceAndRestartTheInstanceAndEndByThemselves) {
    EffectPlayer* p = PlayCounting(EffectType::Hit, {1, 2, 3});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->EffectType(), EffectType::Hit);
    EXPECT_FALSE(p->IsEnd());
    EXPECT_TRUE(p->sceneObject().activeSelf());
    EXPECT_EQ(p->transform().position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(p->transform().parent(), &manager->transform());
    EXPECT_TRUE(p->m_ParticleDataList[0].m_Particle->isPlaying());
    // Set-up put a judge with a callback stop action on the system.
    auto* judge = p->m_ParticleDataList[0].m_Particle->GetComponent<ParticleEndJudge>();
    ASSERT_NE(judge, nullptr);
    // The shared Id ties the player's entry to the judge on the same system, so a stop notice can
    // be matched to the entry it concerns.
    EXPECT_EQ(p->m_ParticleDataList[0].Id, judge->Id);
    EXPECT_EQ(p->m_ParticleDataList[0].m_Particle->main().stopAction, engine::ParticleSystemStopAction::Callback);

    // Nothing here stops the effect. It must end through the judge's notice within 20 steps, and
    // the limit keeps a lost notice from hanging the test.
    ASSERT_TRUE(world.StepUntil([&] { return p->IsEnd(); }, 20));
    EXPECT_TRUE(Idle(p));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(manager->GetPool(EffectType::Hit)->CountActive(), 0);
}

TEST_F(EffectManagerTest, TwoPlaysInAFrameGiveTwoInstancesReusedInPoolOrder) {
    EffectPlayer* a = PlayCounting(EffectType::Hit);
    EffectPlayer* b = PlayCounting(EffectType::Hit);
    ASSERT_NE(a, b);
    EXPECT_EQ(manager->GetPool(EffectType::Hit)->CountAll(), 2);
    ASSERT_TRUE(world.StepUntil([&] { return a->IsEnd() && b->IsEnd(); }, 20));
    EXPECT_EQ(ends, 2);
    // Both instances are free again, so two more plays must return a and then b. The total stays
    // at 2, which shows that no third was created.
    EXPECT_EQ(manager->Play(EffectType::Hit, engine::Vector3{}, nullptr), a);
    EXPECT_EQ(manager->Play(EffectType::Hit, engine::Vector3{}, nullptr), b);
    EXPECT_EQ(manager->GetPool(EffectType::Hit)->CountAll(), 2);
}

TEST_F(EffectManagerTest, OnlyCountedSystemsHoldTheEffectOpen) {
    // The uncounted system loops for ever: the effect still ends with the counted one.
    EffectPlayer* looping = PlayCounting(EffectType::LevelUp);
    ASSERT_TRUE(world.StepUntil([&] { return looping->IsEnd(); }, 20));
    EXPECT_TRUE(Idle(looping));

    EXPECT_NE(PlayCounting(EffectType::MoneyGet), nullptr); // the entry without a template was skipped

    // The uncounted system stops first: the effect waits for the counted one.
    EffectPlayer* p = PlayCounting(EffectType::ModelChange);
    // The lifetimes are 0.4 for the counted system and 0.1 for the other. Three steps outlast the
    // second but not the first, so this is the moment when one entry has ended and the effect has
    // not.
    world.Step(3);
    EXPECT_TRUE(p->m_ParticleDataList[1].IsEnd);
    EXPECT_FALSE(p->IsEnd());
    ASSERT_TRUE(world.StepUntil([&] { return p->IsEnd(); }, 20));
    EXPECT_TRUE(Idle(p));
}

TEST_F(EffectManagerTest, EachPlayIsReleasedOnceAndLateNoticesReleaseAgain) {
    EffectPlayer* p = PlayCounting(EffectType::Hit);
    // The same instance is played three times with the single handler added by the first play. The
    // five extra steps after each end give a duplicate notice time to show up as an extra count.
    // The last pass does not play again, so the instance is idle for the late notice below.
    for (int play = 1; play <= 3; ++play) {
        ASSERT_TRUE(world.StepUntil([&] { return p->IsEnd(); }, 20));
        world.Step(5);
        EXPECT_EQ(ends, play);
        if (play < 3) {
            ASSERT_EQ(manager->Play(EffectType::Hit, engine::Vector3{}, nullptr), p);
        }
    }
    EXPECT_EQ(manager->GetPool(EffectType::Hit)->CountActive(), 0);

    // A stop notice after the end, with the manager alive: released and announced again.
    p->m_ParticleDataList[0].m_Particle->GetComponent<ParticleEndJudge>()->OnParticleSystemStopped();
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(Idle(p));
    // The second release must not add the instance to the free list again. With two entries for
    // it, two later plays would share one player.
    EXPECT_EQ(manager->GetPool(EffectType::Hit)->InactiveList().size(), 1u);
}

TEST_F(EffectManagerTest, AnEffectLostWithItsParentIsReclaimedNextFrameSilently) {
    SceneObject& tank = SceneObject::Create("tank");
    tank.transform().SetPosition({5, 0, 0});
    EffectPlayer* p = PlayCounting(EffectType::LevelUp, {5, 1, 0}, &tank.transform());
    ASSERT_EQ(p->transform().parent(), &tank.transform());
    // The position given to Play is in world space even with a parent. Treated as local to the
    // tank at (5, 0, 0), it would have ended up at (10, 1, 0).
    EXPECT_EQ(p->transform().position(), engine::Vector3(5, 1, 0));
    world.Step();
    // Deactivating the parent also deactivates the effect in the hierarchy before its counted
    // system has finished, so the normal end never arrives and the manager has to take the player
    // back itself.
    tank.SetActive(false);
    EXPECT_EQ(p->transform().parent(), &tank.transform()); // not before the next frame
    world.Step();
    EXPECT_EQ(p->transform().parent(), &manager->transform());
    EXPECT_FALSE(p->sceneObject().activeSelf());
    EXPECT_FALSE(p->IsEnd()); // a forced stop leaves the flag alone
    EXPECT_EQ(ends, 0);
    auto* pool = manager->GetPool(EffectType::LevelUp);
    EXPECT_EQ(pool->CountActive(), 0);
    EXPECT_EQ(pool->InactiveList().size(), 1u);
    EXPECT_EQ(manager->Play(EffectType::LevelUp, engine::Vector3{}, nullptr), p);
    // The reclaim may not leave a pending stop or release behind, as it would hit this new play of
    // the same instance.
    world.Step(3); // nothing left over from the reclaim stops the new play
    EXPECT_TRUE(p->sceneObject().activeSelf());
}

TEST_F(EffectManagerTest, ParentsThatAreGoneOrGoingMeanTheManager) {
    SceneObject& doomed = SceneObject::Create("drum");
    // The Ref lets one variable cover both cases. Just after Destroy the transform is still there
    // but doomed, and after a step the Ref tests false. An effect attached to either would be
    // lost, so both plays fall back to the manager.
    engine::Ref<engine::Transform> gone = &doomed.transform();
    engine::Destroy(doomed);
    EXPECT_EQ(manager->Play(EffectType::Hit, engine::Vector3{}, gone)->transform().parent(), &manager->transform());
    world.Step();
    ASSERT_FALSE(gone);
    EXPECT_EQ(manager->Play(EffectType::Hit, engine::Vector3{}, gone)->transform().parent(), &manager->transform());
}

TEST_F(EffectManagerTest, TypesWithoutTemplatesAndPointLists) {
    EXPECT_EQ(manager->Play(EffectType::DrumBreak, engine::Vector3{}, nullptr), nullptr);
    EXPECT_EQ(manager->GetPool(EffectType::DrumBreak), nullptr);
    EXPECT_TRUE(world.log().Entries().empty());

    SceneObject& drum = SceneObject::Create("drum");
    SceneObject& top = SceneObject::Create("top", &drum.transform());
    top.transform().SetLocalPosition({0, 2, 0});
    SceneObject& side = SceneObject::Create("side", &drum.transform());
    EffectPlayPointList points;
    points.m_PointDataList = {{EffectType::Hit, &top.transform()},
                              {EffectType::LevelUp, &side.transform()},
                              {EffectType::Hit, &side.transform()}};
    // Starts as a valid pointer so that the null below must have been written by TryGetPoint. The
    // call returns true even though the list has no point of that type, so the pointer is what
    // tells whether one was found.
    engine::Transform* found = &drum.transform();
    EXPECT_TRUE(points.TryGetPoint(EffectType::MoneyGet, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(manager->Play(EffectType::MoneyGet, points, nullptr), nullptr);
    // Hit is listed twice, and a play at a single point takes the first entry, top, which is 2
    // above the drum. GetPoints and PlayMulti use both entries in list order.
    EXPECT_EQ(manager->Play(EffectType::Hit, points, nullptr)->transform().position(), engine::Vector3(0, 2, 0));
    EXPECT_EQ(points.GetPoints(EffectType::Hit), (std::vector<engine::Transform*>{&top.transform(), &side.transform()}));

    const auto& multi = manager->PlayMulti(EffectType::Hit, points, nullptr);
    ASSERT_EQ(multi.size(), 2u);
    EXPECT_NE(multi[0], multi[1]);
    // With the first Hit point destroyed, the play returns null and does not move on to the side
    // point that is still alive.
    engine::Destroy(top);
    world.Step();
    EXPECT_EQ(manager->Play(EffectType::Hit, points, nullptr), nullptr); // its point is gone
    // The result keeps one slot for each requested position, so two positions without a template
    // give two nulls and not an empty list.
    const auto& none = manager->PlayMulti(EffectType::DrumBreak, std::vector<engine::Vector3>{{}, {}}, nullptr);
    EXPECT_EQ(none, (std::vector<EffectPlayer*>{nullptr, nullptr}));
}

TEST_F(EffectManagerTest, DestroyedPlayersLeaveTheirPoolAndColourIsPassedOn) {
    EffectPlayer* p = PlayCounting(EffectType::ModelChange);
    p->SetColor(engine::Color::red);
    // Entry 1 is the uncounted system: colour reaches it even though it has no say in when the
    // effect ends.
    EXPECT_EQ(p->m_ParticleDataList[1].m_Particle->main().startColor.color(), engine::Color::red);
    auto* pool = manager->GetPool(EffectType::ModelChange);
    // The player is destroyed from outside while still in use. The pool must forget it, or the
    // play below could be handed a dead object instead of a new one.
    engine::Destroy(p->sceneObject());
    world.Step();
    EXPECT_EQ(pool->CountAll(), 0);
    EXPECT_NE(manager->Play(EffectType::ModelChange, engine::Vector3{}, nullptr), nullptr);
}

TEST(ParticlePlayerTest, PlayRestartsAndStopClears) {
    TestWorld world(0.1f);
    SceneObject& goal = SceneObject::Create("goal");
    auto& player = goal.AddComponent<convoy::ParticlePlayer>();
    ParticleSystem& a = AddSystem(goal, "a", 5);
    ParticleSystem& b = AddSystem(goal, "b", 5);
    player._particleList = {&a, &b};
    // Stopped before the first step, both systems must stay silent over the next two frames.
    player.Stop();
    world.Step(2);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(b.particleCount(), 0);
    player.Play();
    // The burst is emitted when the world steps, so the particle can be counted only after one.
    world.Step();
    EXPECT_TRUE(a.isPlaying());
    EXPECT_EQ(b.particleCount(), 1);
    // The particles live 5 s and no step follows, so a count of 0 means that Stop removed them and
    // not that they ran out.
    player.Stop();
    EXPECT_EQ(a.particleCount(), 0);
    EXPECT_TRUE(b.isStopped());
}
