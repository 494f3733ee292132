#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "game/stage/object/HitArea.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/MoneyDrumRiding.h"
#include "game/stage/object/gimmick/TankDrumRiding.h"
#include "game/stage/object/item/MoneyItem.h"
#include "game/stage/object/panel/DistancePanel.h"
#include "game/stage/object/panel/FireRatePanel.h"
#include "game/stage/object/panel/TankPanel.h"
#include "game/stage/object/panel/TriplePanel.h"
#include "tests/game/character/SquadFixture.h"

namespace {

using convoy::NeoPlayer;
using convoy::NumberPanel;
using engine::Input;
using engine::Vector3;
using squad_test::Squad;
using Status = NeoPlayer::Status;
using Riding = convoy::DrumGimmick::RidingType;

struct StatusLog {
    std::vector<Status> changes;
    explicit StatusLog(NeoPlayer& player) {
        player.OnChangeStatusEvent.Add([this](Status s) { changes.push_back(s); });
    }
};

convoy::DrumGimmick& Drum(Riding rider) {
    auto& drum = engine::SceneObject::Create("Drum").AddComponent<convoy::DrumGimmick>();
    drum.m_RidingObjectType = rider;
    return drum;
}

template <class P> P& PanelAt(float z) {
    auto& panel = engine::SceneObject::Create("Panel").AddComponent<P>();
    panel.transform().SetPosition({0, 0, z});
    return panel;
}

void TakeTankPanel(Squad& s, int times) {
    for (int i = 0; i < times; ++i)
        s.units[0]->OnHitTankPanel(PanelAt<convoy::TankPanel>(10.0f + static_cast<float>(i)));
}

TEST(SquadTest, InitMakesOneLiveTankAndGoesIdle) {
    Squad s(3);
    StatusLog log(*s.player);
    s.Start();
    EXPECT_TRUE(s.player->IsInitialized());
    EXPECT_EQ(s.player->CurrentStatus(), Status::Idle);
    EXPECT_EQ(log.changes, std::vector<Status>{Status::Idle});
    EXPECT_EQ(s.player->TankCount(), 1);
    EXPECT_TRUE(s.units[0]->IsActive());
    EXPECT_FALSE(s.units[1]->IsActive());
    EXPECT_FALSE(s.units[1]->sceneObject().activeSelf());
    EXPECT_EQ(static_cast<int>(s.player->CharacterType()), 0); // no change asked for yet
    EXPECT_FLOAT_EQ(s.units[2]->GetFireSpeed(), 30);
}

TEST(SquadTest, DrivesWhileTheFingerIsHeldAndFollowsTheDrag) {
    struct Case {
        const char* name;
        float forwardMag, sideSpeed;
        // Frames from the touch's first to the one before the lift. The first frame only
        // switches to moving and the lift frame still moves, so the squad moves this often.
        int heldFrames;
        float drag; // pixels on the frame after the touch began
        Vector3 end;
        int screenWidth = engine::Screen::kDefaultWidth;
    } cases[] = {
        {"never touches", 1.5f, 0.5f, 0, 0, {0, 0, 0}},
        {"one second ahead", 1.5f, 0.5f, 60, 0, {0, 0, 15}},
        {"a 20 pixel drag", 1.0f, 0.5f, 2, 20, {20 * 0.5f / 60, 0, 2 * 10.0f / 60}},
        // The same share of a window twice as wide moves the squad as far.
        {"a 40 pixel drag at 1080 wide", 1.0f, 0.5f, 2, 40, {20 * 0.5f / 60, 0, 2 * 10.0f / 60}, 1080},
        {"a 10 pixel drag at 270 wide", 1.0f, 0.5f, 2, 10, {20 * 0.5f / 60, 0, 2 * 10.0f / 60}, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Squad s(1);
        engine::Screen::SetResolution(c.screenWidth, c.screenWidth * 16 / 9);
        s.param->m_ForwardMoveSpeedMag = c.forwardMag;
        s.param->m_LeftAndRightMoveSpeed = c.sideSpeed;
        s.Start();
        if (c.heldFrames > 0) {
            Input::PointerDown(0, {270, 300});
            s.world.Step();
            Input::PointerMove(0, {270 + c.drag, 300});
            s.world.Step(c.heldFrames - 1);
            EXPECT_EQ(s.player->CurrentStatus(), Status::Move);
            Input::PointerUp(0, {270 + c.drag, 300});
        }
        s.world.Step(30);
        const Vector3 p = s.player->transform().position();
        EXPECT_NEAR(p.x, c.end.x, 1e-3f);
        EXPECT_NEAR(p.z, c.end.z, 1e-3f);
        EXPECT_EQ(s.player->CurrentStatus(), Status::Idle);
        if (c.heldFrames == 0) {
            EXPECT_EQ(s.BulletsOut(), 0);
        }
    }
    engine::Screen::SetResolution(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST(SquadTest, StaysOnTheRoadByHalfTheFormationWidth) {
    using Point = convoy::UnitArrangementSystem::PointData;
    struct Case {
        const char* name;
        float slotScale; // one slot, unit size 1: the formation is this wide
        float startX, drag;
        float expected;
    } cases[] = {
        {"dragged far right", 4, 0, 5000, 3},
        {"dragged far left", 4, 0, -5000, -3},
        {"inside the road", 4, 1, 0, 1},
        // Wider than the road (h = 6): left of LeftEdge + h goes there, anything else to RightEdge - h.
        {"too wide, left", 12, 0, 0, 1},
        {"too wide, right", 12, 2, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Squad s(1);
        s.param->m_ForwardMoveSpeed = 0;
        s.formation->m_ArrangementDataList = {convoy::UnitArrangementSystem::ArrangementData(
            {Point({0, 0, 0}, {0, 0, 0}, {c.slotScale, 1, 1})})};
        s.player->transform().SetPosition({c.startX, 0, 0});
        s.Start();
        EXPECT_FLOAT_EQ(s.formation->Width(), c.slotScale);
        Input::PointerDown(0, {270, 300});
        s.world.Step();
        Input::PointerMove(0, {270 + c.drag, 300});
        s.world.Step();
        EXPECT_FLOAT_EQ(s.player->transform().position().x, c.expected);
    }
}

TEST(SquadTest, ControlOffKeepsTheSquadIdle) {
    Squad s(1);
    StatusLog log(*s.player);
    s.Start();
    Input::PointerDown(0, {270, 300});
    s.world.Step(3);
    EXPECT_EQ(s.player->CurrentStatus(), Status::Move);
    s.player->SetControlActive(false);
    s.world.Step();
    EXPECT_EQ(s.player->CurrentStatus(), Status::Idle);
    EXPECT_FALSE(s.units[0]->IsShoot());
    const float z = s.player->transform().position().z;
    s.world.Step(10);
    EXPECT_EQ(s.player->transform().position().z, z);
    EXPECT_EQ(log.changes, (std::vector<Status>{Status::Idle, Status::Move, Status::Idle}));
}

TEST(SquadTest, NumberPanelsChangeEveryUnitWithinItsLimits) {
    using Op = NumberPanel::OperatorType;
    struct Case {
        const char* name;
        bool fireRate;
        Op op;
        int value;
        float division;
        float expected; // interval from 0.3, or range from 30
    } cases[] = {
        {"rate plus", true, Op::Plus, 5, 100, 0.25f},
        {"rate minus", true, Op::Minus, 5, 100, 0.35f},
        {"rate plus beyond the minimum", true, Op::Plus, 50, 100, 0.1f},
        {"rate multiply does nothing", true, Op::Multiply, 5, 100, 0.3f},
        {"range plus", false, Op::Plus, 50, 10, 35},
        {"range minus below the minimum", false, Op::Minus, 200, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Squad s(3);
        s.Start();
        s.player->SetFireRate(0.3f);
        s.player->SetFireDistance(30);
        if (c.fireRate) {
            auto& panel = PanelAt<convoy::FireRatePanel>(10);
            panel.m_OperatorType = c.op;
            panel.m_Value = c.value;
            panel.m_DivisionValue = c.division;
            EXPECT_TRUE(s.units[0]->OnHitFireRatePanel(panel));
        } else {
            auto& panel = PanelAt<convoy::DistancePanel>(10);
            panel.m_OperatorType = c.op;
            panel.m_Value = c.value;
            panel.m_DivisionValue = c.division;
            EXPECT_TRUE(s.units[0]->OnHitDistancePanel(panel));
        }
        // Units not yet live carry the change too.
        for (auto* unit : s.units)
            EXPECT_NEAR(c.fireRate ? unit->GetFireRate() : unit->GetFireDistance(), c.expected, 1e-5f);
    }
}

TEST(SquadTest, TriplePanelSwitchesEveryUnitsSpread) {
    Squad s(2);
    s.Start();
    auto& panel = PanelAt<convoy::TriplePanel>(10);
    panel.SetDirectionDataIndex(1);
    s.units[0]->OnHitTriplePanel(panel);
    for (auto* unit : s.units)
        EXPECT_EQ(unit->GetDirectionDataIndex(), 1);
}

TEST(SquadTest, TankPanelsReviveLostUnitsAndNeverCountMoreThanTheUnits) {
    Squad s(5);
    s.Start();
    TakeTankPanel(s, 4);
    EXPECT_EQ(s.player->TankCount(), 5);
    s.units[1]->OnHitDrumGimmick(Drum(Riding::Tank_1));
    EXPECT_EQ(s.player->TankCount(), 4);
    EXPECT_FALSE(s.units[1]->sceneObject().activeSelf());
    // The rearmost unit took the lost unit's slot.
    EXPECT_EQ(s.units[4]->transform().localPosition(), Vector3(-0.75f, 0, 0));
    TakeTankPanel(s, 3);
    EXPECT_EQ(s.player->TankCount(), 5);
    for (auto* unit : s.units) {
        EXPECT_TRUE(unit->IsActive());
        EXPECT_TRUE(unit->sceneObject().activeSelf());
    }
}

TEST(SquadTest, CountsOnlyThePanelsItTakes) {
    Squad s(3);
    s.Start();
    EXPECT_EQ(s.player->PanelsTaken(), 0);
    EXPECT_TRUE(s.units[0]->OnHitTankPanel(PanelAt<convoy::TankPanel>(10)));
    EXPECT_TRUE(s.units[0]->OnHitTriplePanel(PanelAt<convoy::TriplePanel>(11)));
    // Behind the last panel taken (zero without a course): refused, not counted.
    EXPECT_FALSE(s.units[0]->OnHitFireRatePanel(PanelAt<convoy::FireRatePanel>(-1)));
    EXPECT_EQ(s.player->PanelsTaken(), 2);
}

TEST(SquadTest, CrashRules) {
    struct Case {
        const char* name;
        int units, extraTankPanels;
        Riding lastDrum;
        Status end;
    } cases[] = {
        {"last tank into money", 2, 1, Riding::Money, Status::Goal},
        {"last tank into a tank drum", 2, 1, Riding::Tank_2, Status::Death},
        // More tank panels than units: the count stops at two, so two crashes still end the run.
        {"count capped at the units", 2, 4, Riding::Tank_1, Status::Death},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Squad s(c.units);
        s.Start();
        StatusLog log(*s.player);
        TakeTankPanel(s, c.extraTankPanels);
        EXPECT_EQ(s.player->TankCount(), 2);

        // Both tanks touch drums in one frame: only one is lost.
        auto& first = Drum(Riding::Tank_1);
        s.units[0]->OnHitDrumGimmick(first);
        s.units[1]->OnHitDrumGimmick(first);
        EXPECT_EQ(s.player->TankCount(), 1);
        EXPECT_FALSE(s.units[0]->IsActive());
        EXPECT_TRUE(s.units[1]->IsActive());
        s.world.Step();

        auto& last = Drum(c.lastDrum);
        s.units[1]->OnHitDrumGimmick(last);
        EXPECT_EQ(s.player->TankCount(), 0);
        EXPECT_EQ(s.player->CurrentStatus(), c.end);
        EXPECT_TRUE(s.units[1]->sceneObject().activeSelf()); // the last tank stays in view
        s.world.Step();
        // Further reports, even from another kind of drum, leave the end as it is.
        s.units[1]->OnHitDrumGimmick(Drum(c.end == Status::Goal ? Riding::Tank_1 : Riding::Money));
        s.world.Step(3);
        EXPECT_EQ(s.player->CurrentStatus(), c.end);
        EXPECT_EQ(log.changes, std::vector<Status>{c.end});
    }
}

// A drum that takes contacts through a real trigger area, one held at a time.
convoy::DrumGimmick& DrumWithArea(Riding rider) {
    auto& object = engine::SceneObject::Create("Drum");
    object.SetActive(false);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    auto& area = object.AddComponent<convoy::HitArea>();
    area.SetHitMode(convoy::HitArea::HitMode::Trigger, false, box);
    auto& drum = object.AddComponent<convoy::DrumGimmick>();
    drum.m_HitAreaList = {&area};
    drum.m_RidingObjectType = rider;
    object.SetActive(true);
    drum.Init();
    drum.SetActive(true);
    drum.SetUpdateActive(true);
    return drum;
}

engine::Collider& BodyOf(convoy::TankUnit& unit) {
    return *unit.CurrentTank()->m_HitTarget->sceneObject().GetComponent<engine::Collider>();
}

TEST(SquadTest, ATankHeldByADrumInTheFrameAnotherWasLostIsLostTheNextFrame) {
    Squad s(2);
    s.Start();
    TakeTankPanel(s, 1);
    ASSERT_EQ(s.player->TankCount(), 2);
    auto& drum = DrumWithArea(Riding::Tank_1);
    convoy::HitArea& area = *drum.m_HitAreaList[0];
    // Two physics steps of one frame: the first tank is taken and lost, leaves the area as its
    // object goes inactive, and the second is taken in the next step.
    area.OnTriggerStay(BodyOf(*s.units[0]));
    EXPECT_EQ(s.player->TankCount(), 1);
    area.OnTriggerExit(BodyOf(*s.units[0]));
    area.OnTriggerStay(BodyOf(*s.units[1]));
    EXPECT_EQ(s.player->TankCount(), 1); // one tank per frame
    // The area holds the second tank and will not report it again; it is lost all the same,
    // in the next frame.
    s.world.Step();
    EXPECT_EQ(s.player->TankCount(), 1);
    s.world.Step();
    EXPECT_EQ(s.player->TankCount(), 0);
    EXPECT_EQ(s.player->CurrentStatus(), Status::Death);
}

TEST(SquadTest, ATankThatLeavesTheDrumBeforeItsTurnIsNotLost) {
    Squad s(2);
    s.Start();
    TakeTankPanel(s, 1);
    auto& drum = DrumWithArea(Riding::Tank_1);
    convoy::HitArea& area = *drum.m_HitAreaList[0];
    area.OnTriggerStay(BodyOf(*s.units[0]));
    area.OnTriggerExit(BodyOf(*s.units[0]));
    area.OnTriggerStay(BodyOf(*s.units[1]));
    ASSERT_EQ(s.player->TankCount(), 1);
    // The second tank gets away before the next frame: its deferred crash is dropped.
    area.OnTriggerExit(BodyOf(*s.units[1]));
    drum.transform().SetPosition({0, 0, 100});
    s.world.Step(3);
    EXPECT_EQ(s.player->TankCount(), 1);
    EXPECT_TRUE(s.units[1]->IsActive());
    EXPECT_NE(s.player->CurrentStatus(), Status::Death);
}

TEST(SquadTest, MoneyPickedUpByAnyTankIsTheSquads) {
    Squad s(2);
    s.Start();
    TakeTankPanel(s, 1);
    auto& item = engine::SceneObject::Create("Item").AddComponent<convoy::MoneyItem>();
    item.m_Value = 12;
    auto& rider = engine::SceneObject::Create("Rider").AddComponent<convoy::MoneyDrumRiding>();
    rider.m_Value = 30;
    EXPECT_TRUE(s.units[1]->OnHitMoneyItem(item));
    EXPECT_EQ(s.player->Money(), 12);
    EXPECT_TRUE(s.units[0]->OnHitMoneyDrumRiding(rider));
    EXPECT_EQ(s.player->Money(), 42);
}

TEST(SquadTest, TankRiderChangesEveryUnitsKind) {
    Squad s(2);
    s.Start();
    TakeTankPanel(s, 1);
    auto& rider = engine::SceneObject::Create("Rider").AddComponent<convoy::TankDrumRiding>();
    rider.m_ChangeCharacterType = convoy::GameDefine::CharacterType::Tank_2;
    EXPECT_TRUE(s.units[0]->OnHitTankDrumRiding(rider));
    EXPECT_EQ(s.player->CharacterType(), convoy::GameDefine::CharacterType::Tank_2);
    for (auto* unit : s.units)
        EXPECT_EQ(unit->Size().x, 2);
    // The formation was worked out again with the wider tanks: 0.75 + 1 on each side.
    EXPECT_FLOAT_EQ(s.formation->Width(), 3.5f);
}

} // namespace
