// Whole courses built from rows written here, played through the real frame loop with a
// held finger: what a player would see happen to the squad.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/course/Course.h"
#include "content/squad/Squad.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/audio/AudioManager.h"
#include "game/character/NeoPlayer.h"
#include "game/character/TankUnit.h"
#include "game/data/CharacterDataTable.h"
#include "game/effect/EffectManager.h"
#include "game/stage/GameDefine.h"
#include "game/stage/StageManager.h"
#include "support/TestWorld.h"

using namespace convoy;
using engine::SceneObject;
using testing_support::TestWorld;
using Row = StageDataTable::Data;
using EndRow = LevelEndSequenceDataTable::Data;
using OT = GameDefine::ObjectType;

namespace {

// Builds a course row for stage 1, the one stage these tests play. Timing is in seconds of
// driving, so a row lies at z = Timing * ForwardMoveSpeed, and PosX 0.5 is the middle of the road.
// The meaning of the three values depends on the type; those left out stay 0.
Row MakeRow(OT type, float timing, float posX, float v1 = 0, float v2 = 0, float v3 = 0) {
    Row r;
    r.StageId = 1;
    r.ObjectType = static_cast<int>(type);
    r.Timing = timing;
    r.PosX = posX;
    r.Value1 = v1;
    r.Value2 = v2;
    r.Value3 = v3;
    return r;
}

// The colour is given twice and both forms must agree: #FFCC33 is 255, 204, 51, which divided by
// 255 gives 1.0, 0.8, 0.2.
EndRow MakeEndRow(float timing, int value) {
    EndRow r;
    r.StageId = 1;
    r.BaseColorCode = "#FFCC33";
    r.BaseColor = {1.0f, 0.8f, 0.2f, 1.0f};
    r.Timing = timing;
    r.Value = value;
    return r;
}

class CourseScenario : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function with a plain return. Call it first
    // in a test: the pointers below are null until it has run.
    void Build(const std::vector<Row>& rows, const std::vector<EndRow>& endRows) {
        engine::World::Get().BeginBuild();
        auto& audioObject = SceneObject::Create("AudioManager");
        auto& source = audioObject.AddComponent<engine::AudioSource>();
        auto& audio = audioObject.AddComponent<AudioManager>();
        audio.SetSEParam(content::MakeSEParam());
        audio.SetAudioSource(&source);
        SceneObject::Create("EffectManager").AddComponent<Effect::EffectManager>().m_EffectDataList =
            content::MakeEffectDataList();
        // The tanks take their statistics from the built-in character table.
        characters = &SceneObject::Create("DataTables").AddComponent<CharacterDataTable>();
        content::BuildInput(nullptr);
        content::BuildBulletGenerator(nullptr);
        stage = &content::BuildCourse(nullptr);
        engine::World::Get().EndBuild();
        squad = stage->m_NeoPlayer.Get();
        ASSERT_NE(squad, nullptr);
        // Subscribed before the stage is created, so that no end can go unrecorded.
        stage->OnStageEndEvent.Add([this](bool clear) { ends.push_back(clear); });
        // The table finishes loading over later frames, so the stage is created only once the
        // tanks' statistics are there, within 10 steps at most.
        ASSERT_TRUE(world.StepUntil([&] { return characters->IsLoadComplete(); }, 10));
        stage->Init();
        stage->Create(rows, endRows);
        stage->SetUpdateActive(true);
        // Tests read the squad straight after Build, so one frame runs first.
        world.Step();
    }

    // A finger held at the bottom middle of the screen: the squad drives straight on.
    void Hold() {
        // Screen y counts up from the bottom edge, so 0.2 of the height is low on the screen.
        engine::Input::PointerDown(0, {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f});
    }

    // The limit is game time at 60 steps a second: 10 seconds are 600 steps. False means that time
    // ran out first, which is why callers assert on the result.
    bool DriveUntil(const std::function<bool()>& done, float seconds) {
        return world.StepUntil(done, static_cast<int>(seconds * 60));
    }

    // Skips empty entries but keeps units that are switched off, so a caller that wants the tanks
    // on the road must filter further.
    std::vector<TankUnit*> Units() const {
        std::vector<TankUnit*> out;
        for (auto& u : squad->m_TankUnitList)
            if (u) out.push_back(u.Get());
        return out;
    }

    float Z() const { return squad->transform().position().z; }

    TestWorld world;
    CharacterDataTable* characters = nullptr;
    StageManager* stage = nullptr;
    NeoPlayer* squad = nullptr;
    // One entry for each stage end, in order, true for a clear. Comparing the whole list checks
    // the result and also that it came only once.
    std::vector<bool> ends;
};

TEST_F(CourseScenario, PlusFireRateGateLowersEveryUnitsInterval) {
    Build({MakeRow(OT::Start, 0, 0.5f), MakeRow(OT::Panel_FireRate, 1.5f, 0.5f, 1.0f, 1, 10)}, {});
    std::vector<float> before;
    for (auto* u : Units())
        before.push_back(u->GetFireRate());
    // With no units the loop at the end would compare nothing and pass.
    ASSERT_FALSE(before.empty());
    // The gate row has Timing 1.5, so this is where it stands; driving 2 units beyond it makes
    // sure that the squad has gone through.
    const float gateZ = 1.5f * squad->Param().ForwardMoveSpeed();
    Hold();
    ASSERT_TRUE(DriveUntil([&] { return Z() > gateZ + 2; }, 10));
    const auto units = Units();
    // Old and new intervals are paired by index, which relies on this gate leaving the unit list's
    // order and length alone.
    for (std::size_t i = 0; i < units.size(); ++i)
        EXPECT_LT(units[i]->GetFireRate(), before[i]) << "unit " << i;
}

TEST_F(CourseScenario, TankGateAddsALiveTankAndWidensTheFormation) {
    Build({MakeRow(OT::Start, 0, 0.5f), MakeRow(OT::Panel_Tank, 1.5f, 0.5f, 1.0f)}, {});
    EXPECT_EQ(squad->TankCount(), 1);
    const float gateZ = 1.5f * squad->Param().ForwardMoveSpeed();
    Hold();
    ASSERT_TRUE(DriveUntil([&] { return Z() > gateZ + 2; }, 10));
    world.StepSeconds(1.0f); // let the new tank take its slot
    EXPECT_EQ(squad->TankCount(), 2);
    // Starting values beyond any real position, so the first live tank sets both ends.
    float minX = 1e9f, maxX = -1e9f;
    int live = 0;
    for (auto* u : Units())
        if (u->sceneObject().activeInHierarchy() && u->IsActive()) {
            ++live;
            minX = std::min(minX, u->transform().position().x);
            maxX = std::max(maxX, u->transform().position().x);
        }
    EXPECT_EQ(live, 2);
    // A single tank, or two in the same spot, would give a spread of 0.
    EXPECT_GT(maxX - minX, 0.5f);
}

TEST_F(CourseScenario, BrokenDrumDropsATankRiderAndTheSquadTakesItsKind) {
    // Value1 3 is the kind the rider brings, Tank_3, and Value2 2 is a toughness low enough to
    // shoot down before the squad arrives.
    Build({MakeRow(OT::Start, 0, 0.5f), MakeRow(OT::Gimmick_Drum_Tank, 3.0f, 0.5f, 3, 2)}, {});
    // No kind is set until the first change, whatever the units show.
    EXPECT_EQ(static_cast<int>(squad->CharacterType()), 0);
    Hold();
    ASSERT_TRUE(DriveUntil([&] { return squad->CharacterType() == GameDefine::CharacterType::Tank_3; }, 12))
        << "squad z " << Z() << ", tanks " << squad->TankCount();
    // The rider changes the squad's kind without adding a tank, and a count of 0 would mean the
    // drum was hit instead of broken.
    EXPECT_EQ(squad->TankCount(), 1);
    EXPECT_TRUE(ends.empty());
}

TEST_F(CourseScenario, TankDrivingIntoAnUnbrokenDrumIsLost) {
    // A toughness of 100000 cannot be worn down in the one second of driving before the drum.
    Build({MakeRow(OT::Start, 0, 0.5f), MakeRow(OT::Gimmick_Drum_Tank, 1.0f, 0.5f, 1, 100000)}, {});
    Hold();
    ASSERT_TRUE(DriveUntil([&] { return !ends.empty(); }, 10)) << "squad z " << Z();
    // Runs on after the end so that a second end event would show up in the list.
    world.StepSeconds(1.0f);
    EXPECT_EQ(squad->CurrentStatus(), NeoPlayer::Status::Death);
    EXPECT_EQ(squad->TankCount(), 0);
    EXPECT_EQ(ends, (std::vector<bool>{false}));
}

// The same kind of crash that loses the stage on the course counts as a clear once the goal is
// behind the squad, so the status is Goal and not Death.
TEST_F(CourseScenario, LastTankIntoALevelEndMoneyDrumClearsTheStageOnce) {
    Build({MakeRow(OT::Start, 0, 0.5f), MakeRow(OT::Goal, 1.0f, 0.5f)},
          {MakeEndRow(1.0f, 100000), MakeEndRow(2.0f, 100000)});
    Hold();
    ASSERT_TRUE(DriveUntil([&] { return !ends.empty(); }, 15)) << "squad z " << Z();
    world.StepSeconds(1.0f);
    EXPECT_EQ(squad->CurrentStatus(), NeoPlayer::Status::Goal);
    EXPECT_EQ(ends, (std::vector<bool>{true}));
}

TEST_F(CourseScenario, ARunPastEveryLevelEndDrumStillEndsAtTheBarrier) {
    // Drums that break at once: the squad slips through every section and meets the barrier.
    Build({MakeRow(OT::Start, 0, 0.5f), MakeRow(OT::Goal, 1.0f, 0.5f)},
          {MakeEndRow(1.0f, 1), MakeEndRow(2.0f, 1)});
    Hold();
    // Twice the limit of the test above, since here the squad has to drive through both sections
    // before anything ends the run.
    ASSERT_TRUE(DriveUntil([&] { return !ends.empty(); }, 30)) << "squad z " << Z();
    EXPECT_EQ(ends, (std::vector<bool>{true}));
}

} // namespace
