// The stage object templates as the course uses them: the right class in every slot, and the
// contact areas doing their job through the real physics step, with a road under them and
// bullets flying through.
#include <gtest/gtest.h>

#include "content/stage/StageObjectLayers.h"
#include "content/stage/StageObjectTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/StageManager.h"
#include "game/stage/object/HitTarget.h"
#include "game/stage/object/HitTargetInterfaces.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace convoy;
using engine::SceneObject;
using engine::Vector3;
using RidingType = DrumRidingObjectTemplateList::DrumRidingObjectType::Value;

// Instantiates each template and checks the class by dynamic_cast, so a class derived from the
// expected one would pass too.
TEST(StageObjectTemplates, EverySlotHoldsItsKindsClass) {
    testing_support::TestWorld world;
    auto list = content::MakeStageObjectTemplateList();
    using Kind = StageObjectTemplateList::StageObjectType::Value;
    struct Case {
        Kind kind;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*isRightClass)(StageObjectBase*);
    };
    const Case cases[] = {
        {Kind::Panel_FireRate, [](StageObjectBase* o) { return dynamic_cast<FireRatePanel*>(o) != nullptr; }},
        {Kind::Panel_Distance, [](StageObjectBase* o) { return dynamic_cast<DistancePanel*>(o) != nullptr; }},
        {Kind::Panel_Triple, [](StageObjectBase* o) { return dynamic_cast<TriplePanel*>(o) != nullptr; }},
        {Kind::Gimmick_Drum_Tank, [](StageObjectBase* o) { return dynamic_cast<DrumGimmick*>(o) != nullptr; }},
        {Kind::Item_Money, [](StageObjectBase* o) { return dynamic_cast<MoneyItem*>(o) != nullptr; }},
        {Kind::Panel_Tank, [](StageObjectBase* o) { return dynamic_cast<TankPanel*>(o) != nullptr; }},
    };
    for (const Case& c : cases) {
        const StageObjectTemplateList::TemplateType* tmpl = nullptr;
        // ASSERT ends the test when a slot is missing, before a null tmpl would be dereferenced.
        ASSERT_TRUE(list->TryGetTemplate(c.kind, tmpl)) << static_cast<int>(c.kind);
        EXPECT_TRUE(c.isRightClass(engine::Instantiate(*tmpl))) << static_cast<int>(c.kind);
    }

    auto riders = content::MakeDrumRidingObjectTemplateList();
    // Kinds 1 to 5 are the tank riders, and the number of the slot has to come back as the rider's
    // character type; two templates swapped between slots would fail here.
    for (int kind = 1; kind <= 5; ++kind) {
        const DrumRidingObjectTemplateList::TemplateType* tmpl = nullptr;
        ASSERT_TRUE(riders->TryGetTemplate(static_cast<RidingType>(kind), tmpl));
        auto* rider = dynamic_cast<TankDrumRiding*>(engine::Instantiate(*tmpl));
        ASSERT_NE(rider, nullptr) << kind;
        EXPECT_EQ(static_cast<int>(rider->ChangeCharacterType()), kind);
    }
    const DrumRidingObjectTemplateList::TemplateType* money = nullptr;
    ASSERT_TRUE(riders->TryGetTemplate(RidingType::Money, money));
    EXPECT_NE(dynamic_cast<MoneyDrumRiding*>(engine::Instantiate(*money)), nullptr);
}

TEST(StageObjectTemplates, NumberGatesShowGoodAndBadOperatorsApart) {
    testing_support::TestWorld world;
    FireRatePanel* panel = engine::Instantiate(content::MakeFireRatePanelTemplate());
    const NumberPanel::OperatorData* plus = nullptr;
    const NumberPanel::OperatorData* minus = nullptr;
    const NumberPanel::OperatorData* divide = nullptr;
    ASSERT_TRUE(panel->TryGetOperatorData(NumberPanel::OperatorType::Plus, plus));
    ASSERT_TRUE(panel->TryGetOperatorData(NumberPanel::OperatorType::Minus, minus));
    ASSERT_TRUE(panel->TryGetOperatorData(NumberPanel::OperatorType::Divide, divide));
    // Minus and Divide have to be clearly red and Plus clearly blue. The limits of 0.7 and 0.3
    // leave room to adjust the shades without mixing the two groups up.
    for (const auto* bad : {minus, divide}) {
        EXPECT_GT(bad->m_BaseColor.r, 0.7f);
        EXPECT_LT(bad->m_BaseColor.b, 0.3f);
    }
    EXPECT_GT(plus->m_BaseColor.b, 0.7f);
    EXPECT_LT(plus->m_BaseColor.r, 0.3f);
    panel->SetValue(NumberPanel::OperatorType::Plus, 10);
    EXPECT_EQ(panel->m_Text->text(), "+ 10");
    // The value counts in hundredths: 10 on the gate is a rate of 0.1.
    EXPECT_FLOAT_EQ(panel->RateValue(), 0.1f);
}

// Answers like a tank unit: panels beyond the last one taken, riders and money always, a drum
// never (the crash is the squad's business).
class FakeTank : public engine::Behaviour,
                 public IFireRatePanelTarget,
                 public IDrumGimmickTarget,
                 public ITankDrumRidingTarget {
public:
    int panels = 0, crashes = 0, riders = 0;
    bool OnHitFireRatePanel(FireRatePanel& p) override {
        // Refuses a gate level with or behind the last one taken. Once the gate at z = 10 is
        // taken, a second contact at 10 is refused, so it counts once however many steps the tank
        // stands in it.
        if (p.transform().position().z <= p.LastPassingPanelPosZ().z) return false;
        ++panels;
        return true;
    }
    int DrumAttackPower() const override { return 0; }
    bool IsDrumAttackPossible() const override { return true; }
    bool OnHitDrumGimmick(DrumGimmick&) override {
        ++crashes;
        return false;
    }
    bool OnHitTankDrumRiding(TankDrumRiding&) override {
        ++riders;
        return true;
    }
};

// Goes back to its pool (here: switches off) on the drum it hits.
class FakeBullet : public engine::Behaviour, public IDrumGimmickTarget {
public:
    int DrumAttackPower() const override { return 1; }
    // A bullet that has switched itself off can no longer strike, so it spends its 1 point only
    // once.
    bool IsDrumAttackPossible() const override { return sceneObject().activeSelf(); }
    bool OnHitDrumGimmick(DrumGimmick&) override {
        sceneObject().SetActive(false);
        return true;
    }
};

// Gives each test a world with a road, a stage and a tank parked out of reach. Shoot puts a bullet
// at a point and DriveTo puts the tank at a distance, and the physics step then reports the
// contacts to the targets.
class CourseContactsTest : public ::testing::Test {
protected:
    CourseContactsTest() {
        // The road as the course lays it: a solid slab whose top is y = 0, on the default layer.
        auto& road = SceneObject::Create("Road");
        auto& slab = road.AddComponent<engine::BoxCollider>();
        // Centred half its height of 1 below zero, the slab fills y from -1 to 0, and z from 0 to
        // 100.
        slab.center = {0, -0.5f, 50};
        slab.size = {9, 1, 100};

        // A tank's body as the squad builds it: a trigger just above the road, redirected to the unit.
        auto& collider = SceneObject::Create("HitBody", &tankObject.transform());
        auto& box = collider.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {1.0f, 0.7f, 1.4f};
        // With a height of 0.7 the box spans y from 0.07 to 0.77, so the tank's own body stays
        // clear of the road.
        box.center = {0, 0.42f, 0};
        // The collider sits on a child that implements no target interface, so contacts have to be
        // passed on to the unit.
        collider.AddComponent<HitTarget>().SetTarget(&tankObject.transform());
        tankObject.transform().SetPosition({0, 0, -20});
    }

    FakeBullet& Shoot(const Vector3& at) {
        auto& object = SceneObject::Create("Bullet");
        object.layer = content::StageObjectLayers::Bullet;
        object.AddComponent<engine::SphereCollider>().isTrigger = true;
        // Without gravity and with no speed given, the bullet stays at the point where it was put.
        object.AddComponent<engine::Rigidbody>().useGravity = false;
        object.transform().SetPosition(at);
        return object.AddComponent<FakeBullet>();
    }
    // Jumps instead of driving, so nothing between the old place and z is touched; the steps that
    // follow let physics report the contacts.
    void DriveTo(float z) {
        tankObject.transform().SetPosition({0, 0, z});
        world.Step(3);
    }

    // Declared first because the objects below are created in it; members are set up in order, and
    // before the constructor body uses them.
    testing_support::TestWorld world;
    StageManager& stage = SceneObject::Create("Stage").AddComponent<StageManager>();
    SceneObject& tankObject = SceneObject::Create("Tank");
    FakeTank& tank = tankObject.AddComponent<FakeTank>();
};

TEST_F(CourseContactsTest, BulletsPassGatesThatTheTankThenTakes) {
    FireRatePanel* panel = engine::Instantiate(content::MakeFireRatePanelTemplate());
    panel->Init(stage);
    panel->SetWidth({0, 0, 10}, 4.5f);
    panel->SetValue(NumberPanel::OperatorType::Plus, 10);
    panel->SetActive(true);

    world.Step(3);
    EXPECT_FALSE(panel->IsHit()) << "the road under the gate is no contact";
    Shoot({0, 0.6f, 10});
    world.Step(3);
    EXPECT_FALSE(panel->IsHit()) << "a bullet flies through";

    DriveTo(10);
    EXPECT_TRUE(panel->IsHit());
    EXPECT_EQ(tank.panels, 1);
    // The accepted gate moved the stage's mark to its own z, which the tank compares against.
    EXPECT_EQ(stage.LastPassingPanelPosZ().z, 10.0f);
}

TEST_F(CourseContactsTest, BulletsBreakTheDrumAndTheTankPicksUpTheFallenRider) {
    DrumGimmick* drum = engine::Instantiate(content::MakeDrumGimmickTemplate(content::MakeDrumRidingObjectTemplateList()));
    drum->transform().SetPosition({0, 0, 10});
    drum->Init();
    // Worth three hits of power 1, exactly the three bullets shot below: 3, 2, 1, 0.
    drum->SetValue(RidingType::Tank_2, 3);
    drum->SetActive(true);
    drum->SetUpdateActive(true);
    world.Step(3);
    EXPECT_EQ(drum->Value(), 3) << "neither the road nor the rider counts";

    // Three bullets arriving in the same step all count.
    for (const float x : {-0.5f, 0.0f, 0.5f}) Shoot({x, 0.7f, 10});
    world.Step(2);
    EXPECT_EQ(drum->Value(), 0);
    ASSERT_TRUE(drum->IsBroken());

    auto* rider = dynamic_cast<TankDrumRiding*>(drum->RidingObject());
    ASSERT_NE(rider, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return rider->transform().position().y < 0.01f; }, 120)) << "the rider falls";
    // Ten more steps tell a rider that rests from one that passes y = 0 and goes on falling.
    world.Step(10);
    EXPECT_NEAR(rider->transform().position().y, 0.0f, 0.05f) << "and rests on the road";

    DriveTo(10);
    EXPECT_EQ(tank.riders, 1);
    // Taking the rider switches it off, so it is out of the way of further contacts.
    EXPECT_FALSE(rider->sceneObject().activeSelf());
    EXPECT_EQ(tank.crashes, 0) << "the broken drum is gone";
}

TEST_F(CourseContactsTest, TankDrivingIntoAStandingDrumCrashesWithoutWearingItDown) {
    DrumGimmick* drum = engine::Instantiate(content::MakeDrumGimmickTemplate(content::MakeDrumRidingObjectTemplateList()));
    drum->transform().SetPosition({0, 0, 10});
    drum->Init();
    drum->SetValue(RidingType::Money, 5);
    drum->SetActive(true);
    drum->SetUpdateActive(true);
    DriveTo(10);
    // The drum stays standing and a declined hit may be reported again, so the count is a lower
    // limit; with a power of 0 the value stays 5.
    EXPECT_GE(tank.crashes, 1);
    EXPECT_EQ(drum->Value(), 5);
}

} // namespace
