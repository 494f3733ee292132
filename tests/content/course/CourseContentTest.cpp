/*
 * Builds course pieces and whole courses from the content templates and measures them by their
 * collider and renderer bounds. The first tests check single pieces: road strips, and the drum
 * walls and barrier that close the road. The later ones set up a squad or the shipped tables, call
 * Init and then Create on the stage, and step the world. Two small targets, one that drives and
 * one that strikes, meet the barrier through IDrumGimmickTarget.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "content/course/Course.h"
#include "content/course/CourseLayout.h"
#include "content/course/CourseTemplates.h"
#include "content/stage/StageObjectLayers.h"
#include "engine/io/File.h"
#include "engine/io/HtmlColor.h"
#include "engine/io/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/character/NeoPlayer.h"
#include "game/character/PlayerParam.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "game/stage/object/HitTargetInterfaces.h"
#include "game/stage/object/panel/Panel.h"
#include "support/TestWorld.h"
#include "tests/game/stage/CourseFixtures.h"

using namespace convoy;
using content::CourseLayout;
using engine::Bounds;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kWidth = CourseLayout::kRoadWidth;

// Bounds of the drum's first hit area, the part that decides whether something can pass; at()
// throws if the drum has none.
Bounds AreaBounds(const DrumGimmick& drum) {
    return drum.m_HitAreaList.at(0)->Collider()->bounds();
}

// Drives along +z into whatever stands ahead, and records the drums it crashes into the way
// a tank does: it can always attack, takes nothing off the count and declines the hit.
class CrashingTank : public engine::Behaviour, public IDrumGimmickTarget {
public:
    int DrumAttackPower() const override { return 0; }
    bool IsDrumAttackPossible() const override { return true; }
    bool OnHitDrumGimmick(DrumGimmick& gimmick) override {
        crashes.push_back(&gimmick);
        return false;
    }
    // Moves 0.2 units an Update, or 12 a second at 60 updates.
    void Update() override { transform().SetPosition(transform().position() + Vector3(0, 0, 12.0f / 60.0f)); }
    std::vector<DrumGimmick*> crashes;
};

// Hits like a bullet of the given power.
class Shot : public engine::Behaviour, public IDrumGimmickTarget {
public:
    int DrumAttackPower() const override { return power; }
    bool IsDrumAttackPossible() const override { return true; }
    bool OnHitDrumGimmick(DrumGimmick&) override { return true; }
    int power = 0;
};

// The colour is set directly here, while the shipped table holds an HTML string that has to be
// parsed first.
LevelEndSequenceDataTable::Data Section(float timing, int value) {
    LevelEndSequenceDataTable::Data row;
    row.Timing = timing;
    row.Value = value;
    row.BaseColor = engine::Color(1.0f, 0.32f, 0.32f);
    return row;
}

} // namespace

TEST(CourseContentTest, RoadPiecesRunFromTheirOriginAlongZWithTheSurfaceAtZeroHeight) {
    for (content::RoadLook look : {content::RoadLook::Main, content::RoadLook::LevelEnd}) {
        SCOPED_TRACE(static_cast<int>(look));
        testing_support::TestWorld world;
        auto& parent = SceneObject::Create("Parent");
        parent.transform().SetPosition({0, 0, 10});
        Road& road = *engine::Instantiate(content::MakeRoadPieceTemplate(look), &parent.transform());
        // The parent's offset of 10 shows where the strip starts: with a length of 30 it has to
        // run from z = 10 to 40, not from -5 to 25 as a strip centred on its origin would.
        road.SetLength(30.0f);

        const Bounds surface = road.m_CenterRenderer->bounds();
        EXPECT_NEAR(surface.min().z, 10.0f, 1e-4f);
        EXPECT_NEAR(surface.max().z, 40.0f, 1e-4f);
        EXPECT_NEAR(surface.max().y, 0.0f, 1e-4f);
        EXPECT_NEAR(surface.size().x, kWidth, 1e-4f);
        // Riders land on ground as wide and as long as the strip, on the layer no trigger area
        // of the course sees.
        auto* ground = road.m_Center->sceneObject().GetComponentInChildren<engine::BoxCollider>();
        ASSERT_NE(ground, nullptr);
        EXPECT_FALSE(ground->isTrigger);
        EXPECT_EQ(ground->sceneObject().layer, content::StageObjectLayers::Road);
        const Bounds solid = ground->bounds();
        EXPECT_NEAR(solid.max().y, 0.0f, 1e-4f);
        EXPECT_NEAR(solid.min().z, 10.0f, 1e-4f);
        EXPECT_NEAR(solid.max().z, 40.0f, 1e-4f);
        EXPECT_NEAR(solid.size().x, kWidth, 1e-4f);
        // The kerbs stand outside the driving width.
        EXPECT_NEAR(road.m_LeftRenderer->bounds().max().x, -kWidth * 0.5f, 1e-4f);
        EXPECT_NEAR(road.m_RightRenderer->bounds().min().x, kWidth * 0.5f, 1e-4f);
    }
}

TEST(CourseContentTest, AWallOfThreeLevelEndDrumsAndTheBarrierEachCloseTheRoad) {
    testing_support::TestWorld world;
    const auto riders = course_fixtures::Riders();
    const auto drumTemplate = content::MakeLevelEndDrumTemplate(riders);
    std::vector<Bounds> wall;
    for (int k = 0; k < LeSGenerator::DRUM_NUM; ++k) {
        DrumGimmick& drum = *engine::Instantiate(drumTemplate);
        // The centres are at minus a third of the width, zero and plus a third, so each area has
        // to be at least a third wide to leave no gap.
        drum.transform().SetPosition({(kWidth / 3.0f) * static_cast<float>(k) - kWidth * 0.33333334f, 0, 0});
        wall.push_back(AreaBounds(drum));
    }
    // Sorted by left edge, so each area needs comparing only with the one before it.
    std::sort(wall.begin(), wall.end(),
              [](const Bounds& a, const Bounds& b) { return a.min().x < b.min().x; });
    EXPECT_LE(wall.front().min().x, -kWidth * 0.5f + 1e-4f);
    EXPECT_GE(wall.back().max().x, kWidth * 0.5f - 1e-4f);
    // An area may start no later than the one before it ends; the small tolerance absorbs
    // rounding.
    for (std::size_t i = 1; i < wall.size(); ++i)
        EXPECT_LE(wall[i].min().x, wall[i - 1].max().x + 1e-4f);

    DrumGimmick& barrier = *engine::Instantiate(content::MakeEndBarrierTemplate(riders));
    EXPECT_LE(AreaBounds(barrier).min().x, -kWidth * 0.5f + 1e-4f);
    EXPECT_GE(AreaBounds(barrier).max().x, kWidth * 0.5f - 1e-4f);
}

TEST(CourseContentTest, TheBuiltCourseEndsInTheBarrierAndATankDrivingIntoItCrashesIntoMoney) {
    testing_support::TestWorld world;
    StageManager& stage =
        content::BuildCourse(nullptr, course_fixtures::StageTemplates(), nullptr, course_fixtures::Riders());
    auto& squadObject = SceneObject::Create("Squad");
    auto& squad = squadObject.AddComponent<NeoPlayer>();
    auto param = std::make_shared<PlayerParam>();
    // This speed turns timings into lengths, so the squad is linked before Create: a goal timed 20
    // gives a main road of 200, and sections timed 1 and 2 end 10 and 20 past the goal line.
    param->m_ForwardMoveSpeed = 10.0f;
    squad.m_Param = param;
    stage.m_NeoPlayer = &squad;
    stage.Init();
    StageDataTable::Data goal;
    goal.ObjectType = static_cast<int>(GameDefine::ObjectType::Goal);
    goal.Timing = 20.0f;
    stage.Create({goal}, {Section(1, 10), Section(2, 20)});

    // Main road [0, 200], goal line [200, 202], sections [202, 212] and [212, 222], the run-out
    // to 230, where the barrier stands.
    EXPECT_EQ(stage.m_Road->Length(), 200.0f);
    LeSGenerator& generator = *stage.m_LeSGenerator;
    ASSERT_NE(generator.EndBarrier(), nullptr);
    ASSERT_NE(generator.EndRoad(), nullptr);
    const float barrierZ = generator.EndBarrier()->transform().position().z;
    EXPECT_NEAR(barrierZ, 230.0f, 1e-3f);
    EXPECT_NEAR(generator.EndRoad()->m_CenterRenderer->bounds().max().z, barrierZ, 1e-3f);
    EXPECT_EQ(generator.EndBarrier()->Value(), INT_MAX);

    stage.SetUpdateActive(true);
    DrumGimmick& barrier = *generator.EndBarrier();
    // Round after round of heavy fire leaves it standing.
    auto& shot = SceneObject::Create("Shot").AddComponent<Shot>();
    // Each hit takes 100 off, so 10000 of them take 1000000, a tiny part of the starting INT_MAX.
    shot.power = 100;
    for (int i = 0; i < 10000; ++i)
        barrier.OnHit(&shot.transform(), Vector3::zero);
    EXPECT_FALSE(barrier.IsBroken());
    EXPECT_EQ(barrier.Value(), INT_MAX - 1000000);

    // A tank past the last wall (its drums broken) drives on into the barrier.
    auto& tankObject = SceneObject::Create("Tank");
    // Just 6 units before the barrier and past the last section's end at 222, so at 0.2 an Update
    // contact comes after about 30 of the 120 steps allowed.
    tankObject.transform().SetPosition({3.5f, 0.5f, 224.0f});
    tankObject.AddComponent<engine::BoxCollider>();
    // Kinematic, so Update alone moves the tank and neither gravity nor a push takes it off its
    // line.
    tankObject.AddComponent<engine::Rigidbody>().isKinematic = true;
    auto& tank = tankObject.AddComponent<CrashingTank>();
    ASSERT_TRUE(world.StepUntil([&] { return !tank.crashes.empty(); }, 120));
    EXPECT_EQ(tank.crashes.front(), &barrier);
    EXPECT_EQ(barrier.RidingObjectType(), DrumGimmick::RidingType::Money);
    // The crash carried a power of 0, so the barrier is hit but not worn down.
    EXPECT_FALSE(barrier.IsBroken());
}

// The game's own course, squad and stage objects, built from the shipped tables' first stage:
// every row with a kind becomes its object, and standing still with the course switched on
// uses up nothing (no trigger area sees the road or its neighbours).
TEST(CourseContentTest, TheGameCourseBuildsTheFirstShippedStage) {
    testing_support::TestWorld world;
    // A failed ASSERT inside the lambda only leaves the lambda, so a table that cannot be read is
    // reported here and the checks for empty lists below end the test.
    auto load = [](const char* name, auto& table) {
        std::string text, error;
        ASSERT_TRUE(engine::File::ReadAllText(
            std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/" + name, text));
        ASSERT_TRUE(engine::Json::FromJson(text, table, &error)) << error;
    };
    StageDataTable::TableRecord stages;
    LevelEndSequenceDataTable::TableRecord levelEnds;
    load("StageDataTable.json", stages);
    load("LevelEndSequenceDataTable.json", levelEnds);
    std::vector<StageDataTable::Data> rows;
    for (const auto& row : stages.Elements)
        if (row.StageId == 1) rows.push_back(row);
    std::vector<LevelEndSequenceDataTable::Data> sections;
    // Taken by value, because the colour parsed from the HTML string is written into the row
    // before it is stored.
    for (auto row : levelEnds.Elements)
        if (row.StageId == 1) {
            engine::ColorUtility::TryParseHtmlString(row.BaseColorCode, row.BaseColor);
            sections.push_back(row);
        }
    ASSERT_FALSE(rows.empty());
    ASSERT_FALSE(sections.empty());

    StageManager& stage = content::BuildCourse(nullptr);
    stage.Init();
    stage.Create(rows, sections);
    // Kinds below Panel_FireRate put nothing into the list of created objects, so they are left
    // out of the expected count.
    const auto placed = std::count_if(rows.begin(), rows.end(), [](const StageDataTable::Data& row) {
        return row.ObjectType >= static_cast<int>(GameDefine::ObjectType::Panel_FireRate);
    });
    EXPECT_EQ(static_cast<long>(stage.CreateStageObjectList().size()), placed);
    ASSERT_NE(stage.m_LeSGenerator->EndBarrier(), nullptr);
    // Each section gets a wall of three drums, so two sections would give 6.
    EXPECT_EQ(stage.m_LeSGenerator->CreateDrumGimmickList().size(), sections.size() * 3);
    for (const auto& drum : stage.m_LeSGenerator->CreateDrumGimmickList())
        EXPECT_GT(drum->Value(), 0);

    stage.SetUpdateActive(true);
    world.Step(30);
    for (const auto& object : stage.CreateStageObjectList()) {
        // The list holds mixed kinds; panels and drums are checked, and other objects fall through
        // both casts.
        if (auto* panel = dynamic_cast<Panel*>(object.Get())) {
            EXPECT_FALSE(panel->IsHit()) << panel->name();
        }
        if (auto* drum = dynamic_cast<DrumGimmick*>(object.Get())) {
            EXPECT_FALSE(drum->IsBroken()) << drum->name();
        }
    }
    EXPECT_FALSE(stage.m_GoalLine->IsHit());
    // The log must hold no line that names StageManager after the build and the run.
    EXPECT_EQ(world.log().Count("StageManager"), 0);
}
