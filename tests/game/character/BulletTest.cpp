/*
 * Drives guns, pooled bullets and a drum through fixed time steps and checks when shots leave, how
 * they fly and how they get back to their pool. Each test builds a Guns, which holds the stepped
 * world, the generator that owns the pools and a gun set to fire forward. A shot, made by hand or
 * when the gun's count reaches its interval, takes bullets from the generator, and world steps
 * then move them until range, a hit or a release sends them back. Tests read results from the
 * pool's active count, so they depend on bullets not returning earlier than planned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/character/Bullet.h"
#include "game/character/BulletGenerator.h"
#include "game/character/BulletShooter.h"
#include "game/character/RedRayBulletStaging.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/DrumRidingObjectTemplateList.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "support/TestWorld.h"

namespace {

using convoy::Bullet;
using convoy::BulletGenerator;
using convoy::BulletShooter;
using engine::Vector3;
using Type = BulletGenerator::BulletType;

// A bullet with neither collider nor staging, so the firing and flight tests see movement alone.
engine::Template<Bullet> PlainBullet() {
    return {"Bullet", [](engine::SceneObject& root) -> Bullet& { return root.AddComponent<Bullet>(); }};
}

// A bullet with a trigger sphere of radius 0.2, for tests in which it has to touch something.
engine::Template<Bullet> SolidBullet() {
    return {"Bullet", [](engine::SceneObject& root) -> Bullet& {
                auto& collider = root.AddComponent<engine::SphereCollider>();
                collider.radius = 0.2f;
                collider.isTrigger = true;
                return root.AddComponent<Bullet>();
            }};
}

// A drum at z = 5 with one trigger hit area and a money rider, switched on.
convoy::DrumGimmick& LiveDrum(int count) {
    using engine::SceneObject;
    auto buildRider = [](SceneObject& root) -> convoy::DrumRiding& {
        auto& r = root.AddComponent<convoy::MoneyDrumRiding>();
        r.m_Rigid = &root.AddComponent<engine::Rigidbody>();
        auto& area = SceneObject::Create("PickUp", &root.transform());
        auto& collider = area.AddComponent<engine::SphereCollider>();
        collider.isTrigger = true;
        r.m_HitArea = &area.AddComponent<convoy::HitArea>();
        r.m_HitArea->m_Collider = &collider;
        return r;
    };
    engine::Template<convoy::DrumRiding> rider{"Rider", buildRider};
    // Five empty templates come first, which puts the money rider at index 5 of the list.
    auto riders = std::make_shared<convoy::DrumRidingObjectTemplateList>(
        std::vector<engine::Template<convoy::DrumRiding>>{{}, {}, {}, {}, {}, rider});
    // The builder captures the shared list by value, so the list lives on for as long as the
    // builder does, not just until this function returns.
    engine::Template<convoy::DrumGimmick> drumTemplate{
        "Drum", [riders](SceneObject& root) -> convoy::DrumGimmick& {
            auto& drum = root.AddComponent<convoy::DrumGimmick>();
            drum.m_DrumRidingObjectTemplateList = riders;
            auto& area = SceneObject::Create("Hit", &root.transform());
            auto& collider = area.AddComponent<engine::BoxCollider>();
            // With the drum at z = 5, a box 2 deep has its near face at z = 4.
            collider.size = {2, 2, 2};
            collider.isTrigger = true;
            auto& hit = area.AddComponent<convoy::HitArea>();
            hit.m_Collider = &collider;
            drum.m_HitAreaList = {&hit};
            return drum;
        }};
    convoy::DrumGimmick& drum = *engine::Instantiate(drumTemplate);
    drum.transform().SetPosition({0, 0, 5});
    drum.Init();
    drum.SetValue(convoy::DrumGimmick::RidingType::Money, count);
    drum.SetActive(true);
    drum.SetUpdateActive(true);
    return drum;
}

// A bullet whose staging draws a trail. Staging and trail sit on the bullet's own object, and the
// pointers run from bullet to staging to trail.
engine::Template<Bullet> RayBullet() {
    return {"Ray", [](engine::SceneObject& root) -> Bullet& {
                auto& bullet = root.AddComponent<Bullet>();
                auto& staging = root.AddComponent<convoy::RedRayBulletStaging>();
                staging.m_TrailRenderer = &root.AddComponent<engine::TrailRenderer>();
                bullet.m_Staging = &staging;
                return bullet;
            }};
}

// The world is declared first because members initialise in declaration order, and the scene
// objects below it are created in that world. No firing interval is set here: tests that switch
// shooting on set their own, and the others call Shot directly.
struct Guns {
    testing_support::TestWorld world;
    BulletGenerator& generator = engine::SceneObject::Create("Bullets").AddComponent<BulletGenerator>();
    BulletShooter& gun = engine::SceneObject::Create("Gun").AddComponent<BulletShooter>();
    explicit Guns(float dt) : world(dt) {
        generator.m_BulletDataList = {{Type::OrangeBall, PlainBullet()}, {Type::RedRay, RayBullet()}};
        gun.m_DirectionDataList = {BulletShooter::DirectionData({{0, 0, 0}})};
        gun.Init();
        gun.SetDirection(Vector3::forward);
        // A range of 1000 at speed 1 takes 1000 seconds to fly, so with these defaults no bullet
        // returns during a test and Out() equals the number fired.
        gun.SetDistance(1000);
        gun.SetSpeed(1);
        gun.SetAttackPower(3);
    }
    // Counts the bullets in flight of one type; a type without a pool counts as zero.
    int Out(Type type = Type::OrangeBall) {
        auto* pool = generator.GetPool(type);
        return pool ? pool->CountActive() : 0;
    }
};

TEST(BulletShooterTest, AVolleyLeavesOnTheFrameAfterTheCountReachesTheInterval) {
    // 0.125 is exact in binary, so four frames add up to exactly 0.5 and the count meets the
    // interval with no rounding error.
    Guns g(0.125f);
    g.gun.SetRate(0.5f);
    g.gun.SetIsShoot(true);
    std::vector<int> out;
    for (int frame = 1; frame <= 10; ++frame) {
        g.world.Step();
        out.push_back(g.Out());
    }
    // 0.125, 0.25, 0.375, 0.5, then a volley that drops the frame's time: every 0.625 s.
    EXPECT_EQ(out, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));

    // Switching off freezes the count where it stands.
    g.world.Step(3);
    g.gun.SetIsShoot(false);
    g.world.Step(5);
    // The volley on frame 10 left the count at 0, so the three frames after it make 3 x 0.125 =
    // 0.375, and the five frames switched off add nothing.
    EXPECT_FLOAT_EQ(g.gun.TimeCount(), 0.375f);
    EXPECT_EQ(g.Out(), 2);
}

TEST(BulletShooterTest, ALongWaitFiresSeveralVolleysRoundedHalfToEven) {
    struct Case {
        float dt;
        int frames;
        int volleys;
    } cases[] = {{0.1f, 13, 3} /* 1.3 / 0.5 = 2.6 */, {0.125f, 10, 2} /* 2.5 */, {0.125f, 14, 4} /* 3.5 */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        Guns g(c.dt);
        g.gun.SetRate(100); // let the count build up, then shorten the interval
        g.gun.SetIsShoot(true);
        g.world.Step(c.frames);
        g.gun.SetRate(0.5f);
        g.world.Step();
        EXPECT_EQ(g.Out(), c.volleys);
        // The whole count is spent; the part lost or gained by rounding is not carried into the
        // next interval.
        EXPECT_EQ(g.gun.TimeCount(), 0.0f);
    }
}

// One frame's count over this interval is about 1.7e28, far more than an int can hold, so the
// number of volleys has to be capped.
TEST(BulletShooterTest, ATinyIntervalFiresABoundedNumberOfVolleysAFrame) {
    Guns g(1.0f / 60);
    g.gun.SetRate(1e-30f);
    g.gun.SetIsShoot(true);
    g.world.Step();
    EXPECT_EQ(g.Out(), 0);
    g.world.Step();
    EXPECT_EQ(g.Out(), BulletShooter::MAX_VOLLEYS_PER_FRAME);
    g.world.Step(10);
    // A volley frame resets the count and the next frame only builds it up again, so at most every
    // second frame fires: 6 of the 12 frames stepped so far.
    EXPECT_LE(g.Out(), 6 * BulletShooter::MAX_VOLLEYS_PER_FRAME);
}

// An interval of zero means no firing at all, rather than firing as fast as possible.
TEST(BulletShooterTest, AGunWithoutAnIntervalFiresNothing) {
    Guns g(0.1f);
    g.gun.SetRate(0);
    g.gun.SetIsShoot(true);
    g.world.Step(10);
    EXPECT_EQ(g.Out(), 0);
}

TEST(BulletShooterTest, ThreeWayPatternTurnsFifteenDegreesEachSide) {
    Guns g(0.1f);
    g.gun.m_DirectionDataList = {BulletShooter::DirectionData({{0, 0, 0}}),
                                 BulletShooter::DirectionData({{0, -15, 0}, {0, 0, 0}, {0, 15, 0}})};
    // Init and SetDirection are run again because the pattern list was replaced after the fixture
    // had set the gun up.
    g.gun.Init();
    g.gun.SetDirection(Vector3::forward);
    g.gun.ChangeDirectionData(7); // ignored
    EXPECT_EQ(g.gun.DirectionIndex(), 0);
    g.gun.ChangeDirectionData(1);
    const auto& dirs = g.gun.CurrentDirectionData()->DirectionList();
    ASSERT_EQ(dirs.size(), 3u);
    // Turning forward by 15 degrees about the y axis gives x = sin 15 = 0.259 and z = cos 15 =
    // 0.966; the turn of -15 mirrors x.
    const float s = std::sin(15 * engine::Mathf::Deg2Rad), c = std::cos(15 * engine::Mathf::Deg2Rad);
    EXPECT_EQ(dirs[0], Vector3(-s, 0, c));
    EXPECT_EQ(dirs[1], Vector3(0, 0, 1));
    EXPECT_EQ(dirs[2], Vector3(s, 0, c));
    g.gun.Shot();
    EXPECT_EQ(g.Out(), 3);
}

TEST(BulletTest, FliesItsRangeThenGoesBackToThePool) {
    Guns g(0.05f);
    g.gun.SetDistance(20);
    g.gun.SetSpeed(40); // 2 units a frame: back on the 10th frame, 0.5 s after the shot
    g.gun.SetStartPoint({1, 0, 5});
    g.gun.Shot();
    // The pointer stays usable after the bullet's release, since the pool keeps the instance
    // instead of destroying it.
    Bullet* bullet = g.generator.GetPool(Type::OrangeBall)->ActiveList().front();
    EXPECT_EQ(bullet->transform().parent(), nullptr); // in world space, not under the generator
    EXPECT_EQ(bullet->transform().position(), Vector3(1, 0, 5));
    EXPECT_TRUE(bullet->IsDrumAttackPossible());
    EXPECT_EQ(bullet->DrumAttackPower(), 3);
    g.world.Step(9);
    EXPECT_TRUE(bullet->sceneObject().activeSelf());
    EXPECT_EQ(bullet->transform().position(), Vector3(1, 0, 23));
    EXPECT_EQ(bullet->transform().forward(), Vector3::forward);
    g.world.Step();
    EXPECT_FALSE(bullet->sceneObject().activeSelf());
    EXPECT_FALSE(bullet->IsDrumAttackPossible());
    EXPECT_EQ(bullet->Generator(), nullptr);
    EXPECT_EQ(bullet->CurrentDistance(), 0.0f);
    EXPECT_EQ(bullet->DrumAttackPower(), 3); // kept, as a drum reads it after the release
    EXPECT_EQ(g.Out(), 0);

    // The next shot reuses the instance.
    g.gun.Shot();
    // A total of one shows that no second instance was built for this shot.
    EXPECT_EQ(g.generator.GetPool(Type::OrangeBall)->CountAll(), 1);
    EXPECT_TRUE(bullet->sceneObject().activeSelf());
}

// Every frame faces that frame's own step, also once a reused bullet flies another way and
// while its position crosses powers of two (where the step's bits change).
TEST(BulletTest, FacesEachFramesStepAcrossReuseAndNewDirections) {
    // At speed 37 a frame covers 1.85 units, so the forward run goes from z = 1.7 to beyond 100,
    // crossing 2, 4, 8 and on up to 64.
    Guns g(0.05f);
    const float s = std::sin(0.5f), c = std::cos(0.5f);
    const Vector3 directions[] = {Vector3::forward, Vector3(s, 0, c), Vector3(-c, 0, s)};
    Bullet* first = nullptr;
    for (const Vector3& direction : directions) {
        Bullet* bullet = nullptr;
        ASSERT_TRUE(g.generator.TryGetBullet(Type::OrangeBall, {0.3f, 0, 1.7f}, bullet));
        if (!first) first = bullet;
        EXPECT_EQ(bullet, first);
        bullet->Shot(direction, 1000, 37, 1);
        g.world.Step(); // the first frame after a reuse may turn towards the old place
        for (int frame = 0; frame < 60; ++frame) {
            const Vector3 before = bullet->transform().position();
            g.world.Step();
            const Vector3 travel = bullet->transform().position() - before;
            // The expected facing is built from the measured change in position, not from the
            // direction passed to Shot, because rounding in the positions makes the two differ
            // slightly.
            EXPECT_EQ(bullet->transform().rotation(), engine::Quaternion::LookRotation(travel, Vector3::up))
                << "frame " << frame;
        }
        // Without this release the next round would be handed a second instance and the check
        // against the first one would fail.
        bullet->Release();
    }
}

TEST(BulletTest, ADrumHitTakesTheShotsPowerOnceAndReturnsTheBullet) {
    Guns g(1.0f / 60.0f);
    // Swapped in before the first shot, so that the pool is filled with bullets that can touch the
    // drum.
    g.generator.m_BulletDataList = {{Type::OrangeBall, SolidBullet()}};
    convoy::DrumGimmick& drum = LiveDrum(10);
    g.gun.SetDistance(100);
    g.gun.SetSpeed(20);
    g.gun.SetStartPoint({0, 0, 0});
    g.gun.Shot();
    Bullet* bullet = g.generator.GetPool(Type::OrangeBall)->ActiveList().front();
    // At a third of a unit a frame the sphere reaches the near face around frame 12. The range of
    // 100 would take 300 frames, so a return within 60 can only come from the hit.
    EXPECT_TRUE(g.world.StepUntil([&] { return !bullet->sceneObject().activeSelf(); }, 60));
    EXPECT_LT(bullet->transform().position().z, 5.0f); // stopped at the drum's face, not beyond
    EXPECT_EQ(drum.Value(), 7);
    EXPECT_EQ(g.Out(), 0);
    // The value went from 10 to 7 by the shot's power of 3; the extra frames show that the same
    // bullet takes nothing more.
    g.world.Step(30);
    EXPECT_EQ(drum.Value(), 7);
}

TEST(BulletGeneratorTest, HandsOutNothingWithoutPermissionOrTemplate) {
    Guns g(0.1f);
    Bullet* bullet = nullptr;
    // The fixture has no template for this type, so the request fails and no pool appears for it.
    EXPECT_FALSE(g.generator.TryGetBullet(Type::GreenBall, {}, bullet));
    EXPECT_EQ(g.generator.GetPool(Type::GreenBall), nullptr);
    g.generator.UsagePermission = false;
    EXPECT_FALSE(g.generator.TryGetBullet(Type::OrangeBall, {}, bullet));
    EXPECT_EQ(bullet, nullptr);
    // A gun's shot is held back by the same permission as a direct request.
    g.gun.Shot();
    EXPECT_EQ(g.Out(), 0);
}

TEST(BulletGeneratorTest, ForceReleaseAllTakesBackLastHandedOutFirst) {
    Guns g(0.1f);
    std::vector<Bullet*> out;
    for (int i = 0; i < 5; ++i) {
        Bullet* b = nullptr;
        ASSERT_TRUE(g.generator.TryGetBullet(Type::OrangeBall, {}, b));
        b->Shot(Vector3::forward, 100, 1, 1);
        out.push_back(b);
    }
    g.generator.ForceReleaseAll();
    auto* pool = g.generator.GetPool(Type::OrangeBall);
    EXPECT_TRUE(pool->ActiveList().empty());
    // Bullets handed out as 0, 1, 2, 3, 4 are listed as 4, 3, 2, 1, 0.
    EXPECT_EQ(pool->InactiveList(), (std::vector<Bullet*>(out.rbegin(), out.rend())));
    for (Bullet* b : out)
        EXPECT_FALSE(b->sceneObject().activeSelf());
    // Only the generator's side is done; the bullets' own reset is not run.
    EXPECT_TRUE(out[0]->IsDrumAttackPossible());
}

TEST(BulletTest, ARayReusedElsewhereDrawsNoStreakFromItsOldPlace) {
    Guns g(0.1f);
    Bullet* ray = nullptr;
    ASSERT_TRUE(g.generator.TryGetBullet(Type::RedRay, {0, 0, 0}, ray));
    ray->Shot(Vector3::forward, 1000, 10, 1);
    auto* trail = ray->GetComponent<engine::TrailRenderer>();
    for (int i = 0; i < 3; ++i) {
        g.world.Step();
        // Points are recorded by hand after each one-unit step, so the trail has something to
        // clear.
        trail->UpdatePoints(engine::Time::time());
    }
    EXPECT_GT(trail->positionCount(), 0);
    ray->Release();
    Bullet* again = nullptr;
    ASSERT_TRUE(g.generator.TryGetBullet(Type::RedRay, {5, 0, 50}, again));
    EXPECT_EQ(again, ray);
    // Checked before the new shot: a point kept from the first flight would be joined to the new
    // place near z = 50 by a long line.
    EXPECT_EQ(trail->positionCount(), 0);
    again->Shot(Vector3::forward, 1000, 10, 1);
    EXPECT_FALSE(again->m_Staging->InStaging());
}

} // namespace
