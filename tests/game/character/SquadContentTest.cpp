/*
 * Checks the squad's real content by building it with the content factories and handing it to the
 * game classes that use it. Each test opens its own TestWorld before it creates scene objects or
 * instantiates templates. The early tests look at formations, models, bullets, effects and sounds
 * as they come out of the factories. The later ones let time run: one watches effects return to
 * their pools, the other loads the character table, builds the whole squad and initialises it.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/course/CourseLayout.h"
#include "content/squad/Squad.h"
#include "content/stage/StageObjectLayers.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/data/CharacterDataTable.h"
#include "game/effect/EffectManager.h"
#include "game/stage/LaneManager.h"
#include "support/TestWorld.h"

namespace {

using convoy::GameDefine;
using Kind = GameDefine::CharacterType;
using BulletType = convoy::BulletGenerator::BulletType;
namespace content = convoy::content;

const Kind kKinds[] = {Kind::Tank_1, Kind::Tank_2, Kind::Tank_3, Kind::Tank_4, Kind::Tank_5};

TEST(SquadContentTest, FormationsGrowOneSlotAtATimeAndEvenTheWidestFitsTheRoad) {
    testing_support::TestWorld world;
    const auto formations = content::MakeFormations();
    ASSERT_EQ(formations.size(), 10u);
    for (std::size_t i = 0; i < formations.size(); ++i)
        EXPECT_EQ(formations[i].PointDataList().size(), i + 1);

    // Every kind in every formation leaves room to steer: at least a tank's width either way.
    auto characters = content::MakePlayerCharacterDataList();
    // Each kind gets its own holder and ten new units, so sizes and offsets of one kind never mix
    // with those of the next.
    for (int k = 0; k < characters->Length(); ++k) {
        const auto& entry = characters->Item(k);
        auto& holder = engine::SceneObject::Create("Squad").AddComponent<convoy::UnitArrangementSystem>();
        holder.m_ArrangementDataList = formations;
        std::vector<convoy::TankUnit*> units;
        convoy::Tank* model = engine::Instantiate(entry.Tank());
        // Stands in for a tank unit and answers just what the arrangement asks of one: its
        // transform, size, offsets and whether it is live. No gun, model or table is needed to
        // measure a width.
        struct Fake : engine::Behaviour, convoy::Unit {
            engine::Transform& UnitTransform() override { return transform(); }
            engine::Vector3 Size() const override { return size; }
            const std::vector<convoy::UnitArrangementSystem::ArrangementData>&
            ArrangementOffsetList() const override {
                // Dereferenced without a check, so offsets must be set before the unit is handed
                // to the holder.
                return *offsets;
            }
            bool IsActive() const override { return true; }
            engine::Vector3 size;
            const std::vector<convoy::UnitArrangementSystem::ArrangementData>* offsets = nullptr;
        };
        // Ten units fill the largest formation, which has ten slots.
        for (int u = 0; u < 10; ++u) {
            auto& fake = engine::SceneObject::Create("Unit", &holder.transform()).AddComponent<Fake>();
            fake.size = model->Size();
            fake.offsets = &entry.ArrangementOffsetList();
            holder.AddUnit(fake);
        }
        for (int f = 0; f < 10; ++f) {
            // A refused change ends the test here, because the width read next would not belong to
            // formation f.
            ASSERT_TRUE(holder.TryChange(f));
            // The factor two gives one tank's width on each side of a centred squad. A formation 4
            // wide of tanks 1 wide needs a road of more than 6, which lets its centre move more
            // than 1 either way.
            EXPECT_LT(holder.Width() + 2 * model->Size().x, content::CourseLayout::kRoadWidth)
                << "kind " << k + 1 << ", " << f + 1 << " tanks";
        }
    }
}

TEST(SquadContentTest, EveryKindHasItsOwnModelBulletAndMuzzleAhead) {
    testing_support::TestWorld world;
    std::set<BulletType> bullets;
    for (Kind kind : kKinds) {
        convoy::Tank* tank = engine::Instantiate(content::MakeTankTemplate(kind));
        ASSERT_NE(tank, nullptr);
        // The set drops duplicates, so two kinds sharing a bullet type would leave fewer than five
        // entries for the check after the loop.
        bullets.insert(tank->BulletType());
        EXPECT_GT(tank->ShotPoint().z, 0.3f); // ahead of the turret
        EXPECT_GT(tank->ShotPoint().y, 0.3f);
        EXPECT_FALSE(tank->m_WheelList.empty());
        // Asserted, not expected, because the next line reads through this pointer.
        ASSERT_NE(tank->m_HitTarget.Get(), nullptr);
        EXPECT_TRUE(tank->m_HitTarget->GetComponent<engine::Collider>()->isTrigger);
        EXPECT_NE(tank->m_ColorChanger.Get(), nullptr);
    }
    EXPECT_EQ(bullets.size(), 5u);
}

TEST(SquadContentTest, BulletsEffectsAndSoundsCoverEveryType) {
    testing_support::TestWorld world;
    auto& generator = content::BuildBulletGenerator(nullptr);
    for (BulletType type : {BulletType::OrangeBall, BulletType::GreenBall, BulletType::RedRay,
                            BulletType::OrangeRocket, BulletType::PurpleEnergy}) {
        convoy::Bullet* bullet = nullptr;
        // The bullet comes back through the last argument; stopping on failure keeps the lines
        // below from reading a null pointer.
        ASSERT_TRUE(generator.TryGetBullet(type, {}, bullet));
        EXPECT_EQ(bullet->sceneObject().layer, content::StageObjectLayers::Bullet);
        EXPECT_NE(bullet->GetComponent<engine::Collider>(), nullptr);
    }
    const auto effects = content::MakeEffectDataList();
    // Effect types are reached by casting 0 to 4, so a new type is covered only once this bound is
    // raised.
    for (int t = 0; t < 5; ++t) {
        engine::Template<convoy::Effect::EffectPlayer> effect;
        EXPECT_TRUE(effects->TryGetEffectTemplate(static_cast<convoy::Effect::EffectType>(t), effect));
        auto* player = engine::Instantiate(effect);
        ASSERT_NE(player, nullptr);
        EXPECT_FALSE(player->m_ParticleDataList.empty());
    }
    const auto sounds = content::MakeSEParam();
    ASSERT_EQ(sounds->SoundEffects().size(), 6u);
    // The first entry has no clip, which is why the loop below starts at 1.
    EXPECT_EQ(sounds->SoundEffects()[0].Clip(), nullptr);
    for (std::size_t i = 1; i < 6; ++i) {
        ASSERT_NE(sounds->SoundEffects()[i].Clip(), nullptr);
        EXPECT_GT(sounds->SoundEffects()[i].Clip()->length(), 0.1f);
        EXPECT_GE(sounds->SoundEffects()[i].MaxPlayingCount(), 1);
    }
}

TEST(SquadContentTest, EveryEffectEndsByItselfAndGoesBackToItsPool) {
    using convoy::Effect::EffectType;
    testing_support::TestWorld world;
    auto& manager = engine::SceneObject::Create("Effects").AddComponent<convoy::Effect::EffectManager>();
    manager.m_EffectDataList = content::MakeEffectDataList();
    for (int t = 0; t < 5; ++t) {
        SCOPED_TRACE(t);
        const auto type = static_cast<EffectType>(t);
        ASSERT_NE(manager.Play(type, {0, 1, 0}, nullptr), nullptr);
        // Played while the first is still running, so the pool has to hand out a second instance.
        ASSERT_NE(manager.Play(type, {1, 1, 0}, nullptr), nullptr);
        EXPECT_EQ(manager.GetPool(type)->CountActive(), 2);
        // Two seconds is the limit for each effect: one that loops or lasts longer would still
        // count as active below.
        world.StepSeconds(2.0f);
        EXPECT_EQ(manager.GetPool(type)->CountActive(), 0);
        manager.Play(type, {0, 1, 0}, nullptr); // reused, not a third instance
        EXPECT_EQ(manager.GetPool(type)->CountAll(), 2);
    }
}

TEST(SquadContentTest, BuiltSquadStartsWithOneTankOfTheFirstKind) {
    testing_support::TestWorld world;
    engine::SceneObject::Create("Tables").AddComponent<convoy::CharacterDataTable>();
    // The table loads over some frames, so the world is stepped until it is complete before
    // anything that may read it is built.
    ASSERT_TRUE(world.StepUntil([] { return convoy::CharacterDataTable::Instance()->IsLoadComplete(); }));
    content::BuildInput(nullptr);
    convoy::NeoPlayer& squad = content::BuildSquad(nullptr);
    ASSERT_EQ(squad.m_TankUnitList.size(), 10u);
    convoy::LaneManager lanes;
    lanes.SetWidth(content::CourseLayout::kRoadWidth);
    squad.Init(lanes);
    EXPECT_EQ(squad.TankCount(), 1);
    EXPECT_EQ(squad.m_TankUnitList[0]->CreateTankDic().size(), 5u);
    EXPECT_TRUE(squad.m_TankUnitList[0]->sceneObject().activeSelf());
    EXPECT_FALSE(squad.m_TankUnitList[1]->sceneObject().activeSelf());
    EXPECT_GT(squad.Param().ForwardMoveSpeed(), 0.0f);
    world.Step(3); // the crash animation and the units start without complaint
    // Leaving out the first letter matches both "Error" and "error" in the log.
    EXPECT_EQ(world.log().Count("rror"), 0);
}

} // namespace
