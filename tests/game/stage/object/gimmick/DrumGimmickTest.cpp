// Drums: counting down by attack power, breaking exactly once, releasing the rider, and the
// attacks a drum ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/sdk/Haptics.h"
#include "game/stage/object/HitTargetInterfaces.h"
#include "tests/game/stage/object/StageObjectFixtures.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace stage_object_fixtures;
using convoy::DrumGimmick;
using convoy::Effect::EffectType;
using engine::Vector3;

// Plays the part of a bullet or a tank: the flags choose whether the attack is possible and
// whether it is accepted, and the counter shows whether the drum asked.
class FakeAttacker : public engine::Behaviour, public convoy::IDrumGimmickTarget {
public:
    int power = 1;
    bool possible = true;
    bool accept = true; // false: a tank, which reports the crash and declines
    int calls = 0;

    int DrumAttackPower() const override { return power; }
    bool IsDrumAttackPossible() const override { return possible; }
    bool OnHitDrumGimmick(DrumGimmick&) override {
        ++calls;
        return accept;
    }
};

class DrumGimmickTest : public ::testing::Test {
protected:
    // Vibration requests are kept in global state and would carry over from an earlier test.
    DrumGimmickTest() { engine::Haptics::Reset(); }

    // Members are built in declaration order, so the world comes before the effect manager and the
    // attacker that are created in it.
    testing_support::TestWorld world;
    convoy::Effect::EffectManager& effects = MakeEffects();
    FakeAttacker& attacker = SceneObject::Create("Attacker").AddComponent<FakeAttacker>();

    // Leaves the drum with both switches on, because with either one off a hit cannot break it.
    DrumGimmick& LiveDrum(RidingType rider, int count) {
        DrumGimmick& drum = BuildDrum(RiderList(), RidingType::Money, 0);
        drum.Init();
        drum.SetValue(rider, count);
        drum.SetActive(true);
        drum.SetUpdateActive(true);
        return drum;
    }
    // Raises the area's event directly, so no physics step is needed and one call is one hit.
    void Hit(DrumGimmick& drum) { drum.m_HitAreaList[0]->OnHitEvent.Raise(&attacker.transform(), {1, 2, 3}); }
    static std::string Label(const DrumGimmick& drum) { return drum.m_Text->text(); }
};

TEST_F(DrumGimmickTest, CountWearsDownByAttackPowerAndBreaksOnceAtZero) {
    struct Case {
        int count;
        int power;
        std::vector<std::string> labels; // after each hit
        int breakingHit;                 // 1-based; 0: never breaks
    };
    // The count is held at zero: 10 with power 3 goes 7, 4, 1, then 1 - 3 becomes 0 and the fourth
    // hit breaks the drum. 3 with power 5 breaks at once. A drum that starts at 0 does not break.
    const Case cases[] = {
        {10, 3, {"7", "4", "1", "0", "0"}, 4},
        {3, 5, {"0", "0"}, 1},
        {0, 1, {"0", "0"}, 0},
    };
    for (const Case& c : cases) {
        engine::Haptics::Reset();
        DrumGimmick& drum = LiveDrum(RidingType::Money, c.count);
        EXPECT_EQ(Label(drum), std::to_string(c.count));
        attacker.power = c.power;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            Hit(drum);
            EXPECT_EQ(Label(drum), c.labels[i]) << "count " << c.count << ", hit " << i + 1;
            // Broken stays true from the breaking hit onwards; adding 1 turns the loop index into
            // a 1-based hit number.
            const bool broken = c.breakingHit != 0 && static_cast<int>(i) + 1 >= c.breakingHit;
            EXPECT_EQ(drum.IsBroken(), broken) << "count " << c.count << ", hit " << i + 1;
        }
        // Hits on an emptied drum stay silent, so it breaks (and vibrates) only once.
        EXPECT_EQ(engine::Haptics::Requests().size(), c.breakingHit ? 1u : 0u) << "count " << c.count;
        EXPECT_EQ(drum.sceneObject().activeSelf(), c.breakingHit == 0);
    }
}

TEST_F(DrumGimmickTest, BreakReleasesTheRiderWhereItStood) {
    DrumGimmick& drum = LiveDrum(RidingType::Tank_3, 1);
    // Moved after the rider was attached, so the rider follows to (2, 1.5, 40) and must be let go
    // there.
    drum.transform().SetPosition({2, 0, 40});
    convoy::DrumRiding* rider = drum.RidingObject();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->transform().localPosition(), Vector3(0, 1.5f, 0)) << "placed at the riding point";
    EXPECT_TRUE(rider->m_Rigid->isKinematic);
    EXPECT_FALSE(rider->m_Rigid->useGravity);
    EXPECT_TRUE(engine::PhysicsWorld::GetIgnoreCollision(*drum.m_HitAreaList[0]->Collider(), *rider->Collider()));
    const Vector3 before = rider->transform().position();

    Hit(drum);
    ASSERT_TRUE(drum.IsBroken());
    // Leaving the parent matters because the broken drum is switched off and a child would become
    // inactive with it. The world position has to survive the change of parent.
    EXPECT_NE(rider->transform().parent(), &drum.transform());
    EXPECT_EQ(rider->transform().position(), before);
    EXPECT_TRUE(rider->sceneObject().activeInHierarchy());
    EXPECT_FALSE(rider->m_Rigid->isKinematic);
    EXPECT_TRUE(rider->m_Rigid->useGravity);
    EXPECT_TRUE(rider->m_HitArea->IsActive());
    EXPECT_EQ(PlayCount(effects, EffectType::Hit), 1);
    EXPECT_EQ(PlayCount(effects, EffectType::DrumBreak), 0) << "the drum has no break play point";
}

TEST_F(DrumGimmickTest, AttacksThatDoNotCount) {
    struct Case {
        const char* what;
        bool possible;
        bool accept;
        int asked;
    };
    // Whether the attack is possible is checked first: a released bullet is turned away without
    // being asked, while a tank is asked once and declines. Power 3 against 5 would leave 2 if the
    // attack counted.
    for (const Case c : {Case{"a tank crashing in", true, false, 1}, Case{"a bullet already released", false, true, 0}}) {
        DrumGimmick& drum = LiveDrum(RidingType::Money, 5);
        attacker.possible = c.possible;
        attacker.accept = c.accept;
        attacker.power = 3;
        attacker.calls = 0;
        Hit(drum);
        EXPECT_EQ(attacker.calls, c.asked) << c.what;
        EXPECT_EQ(drum.Value(), 5) << c.what;
        EXPECT_EQ(PlayCount(effects, EffectType::Hit), 0) << c.what;
    }
}

TEST_F(DrumGimmickTest, SwitchedOffDrumOnlyUpdatesItsLabel) {
    // Turns off one switch at a time, to show that either is enough to prevent the break.
    for (const bool updateOff : {false, true}) {
        DrumGimmick& drum = LiveDrum(RidingType::Money, 3);
        if (updateOff)
            drum.SetUpdateActive(false);
        else
            drum.SetActive(false);
        attacker.power = 5;
        Hit(drum);
        EXPECT_EQ(Label(drum), "0");
        EXPECT_FALSE(drum.IsBroken());
        EXPECT_TRUE(drum.sceneObject().activeSelf());
        EXPECT_TRUE(drum.RidingObject()->m_Rigid->isKinematic);
    }
}

TEST_F(DrumGimmickTest, EditorDefaultsApplyOnCreation) {
    // Neither Init nor SetValue is called here, so the values come from instantiation alone.
    DrumGimmick& drum = BuildDrum(RiderList(), RidingType::Tank_2, 7);
    EXPECT_EQ(drum.Value(), 7);
    EXPECT_EQ(Label(drum), "7");
    auto* rider = dynamic_cast<convoy::TankDrumRiding*>(drum.RidingObject());
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->ChangeCharacterType(), convoy::GameDefine::CharacterType::Tank_2);
}

TEST_F(DrumGimmickTest, SetValueReplacesTheRider) {
    DrumGimmick& drum = LiveDrum(RidingType::Tank_1, 4);
    // This reference turns null once the step has carried out the destruction, where a plain
    // pointer would dangle.
    engine::Ref<convoy::DrumRiding> first = drum.RidingObject();
    drum.SetValue(RidingType::Money, 9);
    world.Step();
    EXPECT_FALSE(first) << "the old rider is destroyed";
    ASSERT_NE(dynamic_cast<convoy::MoneyDrumRiding*>(drum.RidingObject()), nullptr);
    EXPECT_EQ(drum.RidingObject()->transform().parent(), &drum.transform());
    EXPECT_EQ(drum.RidingObjectType(), RidingType::Money);
    EXPECT_EQ(drum.Value(), 9);
}

TEST_F(DrumGimmickTest, KindWithoutTemplateKeepsRiderKindAndCount) {
    DrumGimmick& drum = BuildDrum(RiderList(/*withMoney=*/false), RidingType::Tank_4, 6);
    convoy::DrumRiding* rider = drum.RidingObject();
    // The first call names a kind whose slot is missing, the second a value outside the kinds.
    // Both must be refused before the present rider is destroyed, or the drum would be left
    // without one.
    drum.SetValue(RidingType::Money, 20);
    drum.SetValue(static_cast<RidingType>(9), 20);
    EXPECT_EQ(drum.RidingObject(), rider);
    EXPECT_EQ(drum.RidingObjectType(), RidingType::Tank_4);
    EXPECT_EQ(drum.Value(), 6);
}

TEST_F(DrumGimmickTest, RiderSlotsFollowTheKindsValueOrder) {
    auto list = RiderList(false);
    const DrumRidingObjectTemplateList::TemplateType* tmpl = nullptr;
    EXPECT_TRUE(list->TryGetTemplate(RidingType::Tank_1, tmpl));
    EXPECT_EQ(tmpl, &list->Templates()[0]);
    EXPECT_TRUE(list->TryGetTemplate(RidingType::Tank_5, tmpl));
    EXPECT_EQ(tmpl, &list->Templates()[4]);
    // The pointer still holds the Tank_5 entry from the lookup before, so null afterwards proves
    // that a failed lookup clears it.
    EXPECT_FALSE(list->TryGetTemplate(RidingType::Money, tmpl)) << "slot 5 is past the end";
    EXPECT_EQ(tmpl, nullptr);
    // Value 0 would be slot -1, so the lower bound matters as well as the upper one.
    EXPECT_FALSE(list->TryGetTemplate(static_cast<RidingType>(0), tmpl));
    EXPECT_EQ(tmpl, nullptr);
}

} // namespace
