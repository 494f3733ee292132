/*
 * Checks how one TankUnit takes its limits, model, tint, gun and pickups from its kind. Each test
 * builds a Squad holding one unit and calls Init with a kind first, then reads the unit, its
 * BulletShooter or its current Tank. The firing test also sends pointer events and steps the
 * world, because a press has to last more than one frame before the gun runs. The hit tests call
 * the OnHit methods directly and use Reports to see which events the unit raised.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "game/stage/StageManager.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "tests/game/character/SquadFixture.h"

namespace {

using convoy::TankUnit;
using squad_test::Squad;
using Kind = convoy::GameDefine::CharacterType;
using Type = TankUnit::StageObjectType;

// Collects the object types the unit reports, in order. The handler captures this, so a Reports
// must stay at its address for as long as the unit may raise the event; copying one would leave
// the handler writing to the first.
struct Reports {
    std::vector<Type> types;
    explicit Reports(TankUnit& unit) {
        unit.OnHitStageObjectEvent.Add(
            [this](TankUnit&, Type t, convoy::StageObjectBase&) { types.push_back(t); });
    }
};

TEST(TankUnitTest, StartsAtSlowestFireAndShortestRangeAndClampsToTheRow) {
    Squad s(1);
    TankUnit& unit = *s.units[0];
    unit.Init(Kind::Tank_1);
    // The rate is the time between volleys, so a larger number is a slower gun: it starts at 0.5,
    // and a request for 0.05 is raised to the floor of 0.1.
    EXPECT_FLOAT_EQ(unit.GetFireRate(), 0.5f);
    EXPECT_FLOAT_EQ(unit.GetFireDistance(), 20);
    EXPECT_EQ(unit.m_BulletShooter->AttackPower(), 2);
    unit.SetFireRate(0.05f);
    EXPECT_FLOAT_EQ(unit.GetFireRate(), 0.1f);
    // Distance starts at its lower end, 20, and a request for 100 is cut to 60.
    unit.SetFireDistance(100);
    EXPECT_FLOAT_EQ(unit.GetFireDistance(), 60);
    unit.SetFireSpeed(1000); // not clamped
    EXPECT_FLOAT_EQ(unit.GetFireSpeed(), 1000);
    // One model per kind, the initial one shown.
    ASSERT_EQ(unit.CreateTankDic().size(), 2u);
    EXPECT_TRUE(unit.CurrentTank()->IsActive());
    EXPECT_EQ(unit.Size().x, 1);
}

TEST(TankUnitTest, ChangingKindKeepsValuesWithinTheNewLimits) {
    Squad s(1);
    TankUnit& unit = *s.units[0];
    unit.Init(Kind::Tank_1);
    unit.SetFireDistance(30);
    // Held across the change, because CurrentTank() gives the new model afterwards and the old one
    // must still be checked: it is hidden and inactive, not destroyed.
    convoy::Tank* first = unit.CurrentTank();
    unit.ChangeTank(Kind::Tank_2);
    EXPECT_FLOAT_EQ(unit.GetFireRate(), 0.3f); // 0.5 is above the new maximum
    // 30 lies inside the new kind's range as well, so it is carried over instead of being reset to
    // the start value.
    EXPECT_FLOAT_EQ(unit.GetFireDistance(), 30);
    EXPECT_EQ(unit.m_BulletShooter->AttackPower(), 4);
    EXPECT_EQ(unit.m_BulletShooter->BulletType(), convoy::BulletGenerator::BulletType::GreenBall);
    EXPECT_EQ(unit.Size().x, 2);
    EXPECT_FALSE(first->sceneObject().activeSelf());
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(unit.CurrentTank()->sceneObject().activeSelf());
    // A kind without a row or model changes nothing.
    unit.ChangeTank(Kind::Tank_5);
    // Still the size of Tank_2, so the refused change left the previous kind in force.
    EXPECT_EQ(unit.Size().x, 2);
}

TEST(TankUnitTest, WithoutARowForTheInitialKindNothingIsShownOrSettable) {
    Squad s(1);
    TankUnit& unit = *s.units[0];
    unit.Init(Kind::Tank_4);
    EXPECT_EQ(unit.CurrentTank(), nullptr);
    // With no row there are no limits to clamp to, so the setter is ignored and both getters stay
    // at 0.
    unit.SetFireRate(0.2f);
    EXPECT_EQ(unit.GetFireRate(), 0.0f);
    EXPECT_EQ(unit.GetFireDistance(), 0.0f);
}

TEST(TankUnitTest, BodyIsTintedWithTheRowColourInEightBitChannels) {
    Squad s(1);
    TankUnit& unit = *s.units[0];
    unit.Init(Kind::Tank_1);
    auto* renderer = unit.CurrentTank()->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The tint is read from the property block of material 0, so the test looks at what the
    // renderer was given and not at the table row.
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block, 0);
    // #FF8000 reads (1, 0.502, 0); the tint is exact in 8 bits.
    EXPECT_EQ(engine::Color32(block.GetColor(engine::ShaderIds::BaseColor())),
              engine::Color32(255, 128, 0, 255));
    // The body collider reports the unit.
    EXPECT_EQ(unit.CurrentTank()->m_HitTarget->Target(), &unit.transform());
}

TEST(TankUnitTest, WheelsAndGunRunOnlyWhileTheFingerIsHeld) {
    Squad s(1, 0.1f);
    TankUnit& unit = *s.units[0];
    unit.Init(Kind::Tank_1);
    unit.SetActive(true);
    unit.SetShoot(true);
    auto& gun = *unit.m_BulletShooter;
    convoy::Wheel& wheel = *unit.CurrentTank()->m_WheelList[0];

    // Down for one frame only: Begin then End, nothing turns and nothing fires.
    engine::Input::PointerDown(0, {100, 100});
    s.world.Step();
    EXPECT_FALSE(gun.IsShoot());
    engine::Input::PointerUp(0, {100, 100});
    // Ten steps of 0.1 s are twice the 0.5 s interval, so a gun started by the short press would
    // have fired by now.
    s.world.Step(10);
    EXPECT_FALSE(gun.IsShoot());
    EXPECT_FALSE(wheel.IsActive());
    EXPECT_EQ(s.BulletsOut(), 0);

    engine::Input::PointerDown(0, {100, 100});
    // The first step only sees the press begin; the second sees it held, which starts both gun and
    // wheels.
    s.world.Step(2);
    EXPECT_TRUE(gun.IsShoot());
    EXPECT_TRUE(wheel.IsActive());
    EXPECT_EQ(gun.StartPoint(), unit.CurrentTank()->ShotPoint());
    s.world.Step(6); // 0.5 s interval, then the volley frame
    EXPECT_EQ(s.BulletsOut(), 1);

    unit.SetShoot(false); // stops at once, finger or not
    EXPECT_FALSE(gun.IsShoot());
    EXPECT_FALSE(wheel.IsActive());
    // Again two intervals long, with the pointer still down: the count stays at 1 because
    // SetShoot(false) outranks the finger.
    s.world.Step(10);
    EXPECT_EQ(s.BulletsOut(), 1);
}

TEST(TankUnitTest, OnlyThePanelBeyondTheLastOneTakenCounts) {
    Squad s(1);
    TankUnit& unit = *s.units[0];
    unit.Init(Kind::Tank_1);
    Reports reports(unit);
    auto& stage = engine::SceneObject::Create("Stage").AddComponent<convoy::StageManager>();
    auto makePanel = [&](float x) -> convoy::FireRatePanel& {
        auto& panel = engine::SceneObject::Create("Panel").AddComponent<convoy::FireRatePanel>();
        // Both panels share z = 30, so once one is taken the other is no longer beyond it.
        panel.transform().SetPosition({x, 0, 30});
        panel.Init(stage);
        return panel;
    };
    auto& left = makePanel(-2);
    auto& right = makePanel(2);
    // Accepting the hit does not itself move the limit. HideElements below records the z, so it
    // has to run before the next two hits for them to be refused.
    EXPECT_TRUE(unit.OnHitFireRatePanel(left));
    left.HideElements(true); // what the panel does when taken: records its z
    EXPECT_FALSE(unit.OnHitFireRatePanel(right));
    EXPECT_FALSE(unit.OnHitFireRatePanel(left));
    // One entry: a refused panel raises no event, unlike the refused drum in the next test.
    EXPECT_EQ(reports.types, std::vector<Type>{Type::Panel_FireRate});
}

TEST(TankUnitTest, DrumsAreReportedButRefusedRidersAndItemsAreTaken) {
    Squad s(1);
    TankUnit& unit = *s.units[0];
    unit.Init(Kind::Tank_1);
    Reports reports(unit);
    auto& drum = engine::SceneObject::Create("Drum").AddComponent<convoy::DrumGimmick>();
    EXPECT_TRUE(unit.IsDrumAttackPossible());
    EXPECT_EQ(unit.DrumAttackPower(), 0);
    // The return value says whether the hit was taken, while the event is raised either way, so
    // the drum still heads the list checked at the end.
    EXPECT_FALSE(unit.OnHitDrumGimmick(drum));
    auto& rider = engine::SceneObject::Create("Rider").AddComponent<convoy::MoneyDrumRiding>();
    rider.m_Value = 30;
    auto& item = engine::SceneObject::Create("Item").AddComponent<convoy::MoneyItem>();
    item.m_Value = 12;
    EXPECT_TRUE(unit.OnHitMoneyDrumRiding(rider));
    EXPECT_TRUE(unit.OnHitMoneyItem(item));
    // Both pickups pay into the same sum: 30 + 12.
    EXPECT_EQ(unit.Money(), 42);
    EXPECT_EQ(reports.types,
              (std::vector<Type>{Type::Gimmick_Drum, Type::Gimmick_Drum_Money, Type::Item_Money}));
}

} // namespace
