/*
 * Builds small courses through StageManager and checks where objects land, how row values
 * configure them, what a rebuild removes and which squad states end the stage. MakeRow and Section
 * make the table rows, and Course wires player, goal line, generator and road into a stage
 * manager. Build then runs Init followed by Create, the order the manager needs. A row's timing
 * times the base speed gives its z, and its PosX from 0 to 1 runs across the road from left to
 * right.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/character/NeoPlayer.h"
#include "game/character/PlayerParam.h"
#include "game/stage/StageManager.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "support/TestWorld.h"
#include "tests/game/stage/CourseFixtures.h"

using namespace convoy;
using engine::SceneObject;
using engine::Vector3;
using Row = StageDataTable::Data;
using LevelEndRow = LevelEndSequenceDataTable::Data;
using ObjectType = GameDefine::ObjectType;
using RidingType = DrumGimmick::RidingType;

namespace {

// The kind is stored as a plain int, so a test can also pass a number without a kind, such as 42.
// What the values mean depends on the kind: number panels read them as width share, operator and
// amount, drums as rider and amount.
Row MakeRow(ObjectType type, float timing, float posX = 0.5f, float v1 = 0, float v2 = 0, float v3 = 0) {
    Row row;
    row.ObjectType = static_cast<int>(type);
    row.Timing = timing;
    row.PosX = posX;
    row.Value1 = v1;
    row.Value2 = v2;
    row.Value3 = v3;
    return row;
}

// A course 10 wide (edges -5 and 5) in two equal lanes, so the lane border lies at x = 0,
// driven at a base speed of 12.
struct Course {
    // These references are initialised in this order, before the constructor body connects them to
    // the stage. The components belong to their scene objects, not to Course.
    NeoPlayer& player;
    GoalLine& goalLine;
    LeSGenerator& generator;
    Road& road;
    StageManager& stage;

    static NeoPlayer& MakePlayer() {
        auto& player = SceneObject::Create("Squad").AddComponent<NeoPlayer>();
        auto param = std::make_shared<PlayerParam>();
        // The builder turns timings into distances with this speed, so 2.5 seconds becomes z = 30.
        param->m_ForwardMoveSpeed = 12.0f;
        player.m_Param = param;
        return player;
    }
    static GoalLine& MakeGoalLine() {
        return *engine::Instantiate(
            engine::Template<GoalLine>("GoalLine", [](SceneObject& root) -> GoalLine& {
                auto& line = root.AddComponent<GoalLine>();
                // With a length of 2, the line's centre lies 1 past the goal distance and the
                // generator starts 2 past it, where the line ends.
                line.m_EditorLength = 2.0f;
                line.m_HitArea = &course_fixtures::AddArea(root);
                return line;
            }));
    }
    static LeSGenerator& MakeGenerator() {
        auto& generator = SceneObject::Create("LeSGenerator").AddComponent<LeSGenerator>();
        generator.m_RoadTemplate = course_fixtures::Road();
        generator.m_DrumTemplate = course_fixtures::Drum(course_fixtures::Riders());
        return generator;
    }

    Course()
        : player(MakePlayer()), goalLine(MakeGoalLine()), generator(MakeGenerator()),
          road(*engine::Instantiate(course_fixtures::Road())),
          stage(SceneObject::Create("Stage").AddComponent<StageManager>()) {
        stage.m_Width = 10.0f;
        stage.m_LaneDataList = {LaneData(1), LaneData(1)};
        stage.m_StageObjectTemplateList = course_fixtures::StageTemplates();
        stage.m_Road = &road;
        stage.m_GoalLine = &goalLine;
        stage.m_LeSGenerator = &generator;
        stage.m_NeoPlayer = &player;
        // Distinct starting positions make it visible that a goal row changes only z: afterwards
        // the goal line still has y = 0.5 and the generator still has x = 1 and y = 2.
        goalLine.transform().SetPosition({0, 0.5f, -7});
        generator.transform().SetPosition({1, 2, -3});
    }

    // Init must come first, since Create on a stage without it places nothing.
    void Build(const std::vector<Row>& rows, const std::vector<LevelEndRow>& levelEnd = {}) {
        stage.Init();
        stage.Create(rows, levelEnd);
    }
    // The at call throws on a bad index, so a missing object fails the test instead of reading
    // past the end of the list.
    StageObjectBase& Object(std::size_t i) const { return *stage.CreateStageObjectList().at(i); }
};

LevelEndRow Section(float timing) {
    LevelEndRow row;
    row.Timing = timing;
    row.Value = 5;
    return row;
}

} // namespace

TEST(StageManagerTest, WorkedExamplePanelAndGoal) {
    testing_support::TestWorld world;
    Course course;
    course.Build(
        {MakeRow(ObjectType::Panel_FireRate, 2.5f, 0.25f, 0.5f, 1, 3), MakeRow(ObjectType::Goal, 20)},
        {Section(1)});

    // The goal row moves objects that the scene already holds instead of adding one, so only the
    // panel is listed.
    ASSERT_EQ(course.stage.CreateStageObjectList().size(), 1u);
    auto* panel = dynamic_cast<FireRatePanel*>(&course.Object(0));
    ASSERT_NE(panel, nullptr);
    // PosX 0.25 on a road from -5 to 5 gives -5 + 0.25 * 10 = -2.5, and timing 2.5 at speed 12
    // gives z = 30.
    EXPECT_EQ(panel->transform().position(), Vector3(-2.5f, 0, 30));
    // Value1 is the share of the road width: 0.5 * 10 makes the body 5 wide and puts the left post
    // half of that to the left.
    EXPECT_EQ(panel->m_CenterObj->localScale().x, 5.0f);
    EXPECT_EQ(panel->m_LeftObj->localPosition().x, -2.5f);
    EXPECT_EQ(panel->OpeType(), NumberPanel::OperatorType::Plus);
    EXPECT_EQ(panel->Value(), 3);
    EXPECT_EQ(panel->Stage(), &course.stage);
    // Placed objects start inactive and wait for SetUpdateActive.
    EXPECT_FALSE(panel->IsActive());

    // The goal's timing of 20 at speed 12 sets the road length to 240.
    EXPECT_EQ(course.road.Length(), 240.0f);
    EXPECT_EQ(course.road.transform().localScale().z, 240.0f);
    // The line spans [240, 242]; x and y stay where the scene put them.
    EXPECT_EQ(course.goalLine.transform().position(), Vector3(0, 0.5f, 241));
    EXPECT_EQ(course.generator.transform().position(), Vector3(1, 2, 242));
    // The level-end rows went to the generator with the road width and the base speed.
    ASSERT_EQ(course.generator.CreateRoadList().size(), 1u);
    EXPECT_EQ(course.generator.CreateRoadList()[0]->Width(), 10.0f);
    // The section's timing is converted in the same way: 1 * 12 = 12.
    EXPECT_EQ(course.generator.CreateRoadList()[0]->Length(), 12.0f);
    EXPECT_TRUE(course.player.IsInitialized());
}

TEST(StageManagerTest, PosXIsClampedToTheRoadAndALaneBorderGoesLeft) {
    struct Case {
        float posX;
        float x;
        int lane;
    };
    // PosX values of -0.5 and 1.5 end up on the road's edges. A PosX of 0.5 gives x = 0, the
    // border between the lanes, which counts as lane 0.
    const Case cases[] = {{-0.5f, -5, 0},   {0.0f, -5, 0}, {0.5f, 0, 0},
                          {0.75f, 2.5f, 1}, {1.0f, 5, 1},  {1.5f, 5, 1}};
    testing_support::TestWorld world;
    Course course;
    std::vector<Row> rows;
    for (const Case& c : cases)
        rows.push_back(MakeRow(ObjectType::Item_Money, 1, c.posX));
    course.Build(rows);
    ASSERT_EQ(course.stage.CreateStageObjectList().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].posX);
        EXPECT_EQ(course.Object(i).transform().position(), Vector3(cases[i].x, 0, 12));
        EXPECT_EQ(course.Object(i).LaneIndex(), cases[i].lane);
    }
}

TEST(StageManagerTest, RowValuesAreTruncatedTowardZero) {
    testing_support::TestWorld world;
    Course course;
    course.Build({
        MakeRow(ObjectType::Panel_Distance, 1, 0.5f, 1.0f, 2.9f, -1.5f),
        MakeRow(ObjectType::Panel_FireRate, 1, 0.5f, 0.5f, 4.2f, 7.99f),
        MakeRow(ObjectType::Gimmick_Drum_Tank, 2, 0.5f, 6.7f, 7.9f),
        MakeRow(ObjectType::Gimmick_Drum_Tank, 2, 0.5f, 3.0f, 2.0f),
        MakeRow(ObjectType::Panel_Tank, 3, 0.5f, 0.5f),
        MakeRow(ObjectType::Panel_Triple, 3, 0.5f, 1.0f),
    });
    // A cast to a reference throws if the object has another class, so these lines also check
    // which class each row produced.
    auto& distance = dynamic_cast<DistancePanel&>(course.Object(0));
    // Value2 2.9 is cut to 2, which selects Minus, and Value3 -1.5 becomes -1, not -2. Value1 is
    // not cut for number panels: 0.5 in the next row still gives half the road width.
    EXPECT_EQ(distance.OpeType(), NumberPanel::OperatorType::Minus);
    EXPECT_EQ(distance.Value(), -1);
    EXPECT_EQ(distance.m_CenterObj->localScale().x, 10.0f); // Value1 1: as wide as the road
    auto& fireRate = dynamic_cast<FireRatePanel&>(course.Object(1));
    EXPECT_EQ(fireRate.OpeType(), NumberPanel::OperatorType::Divide);
    EXPECT_EQ(fireRate.Value(), 7);
    EXPECT_EQ(fireRate.m_CenterObj->localScale().x, 5.0f);

    // The rider value 6.7 is cut to 6 and picks the money rider, with 7.9 cut to an amount of 7.
    // The next row's 3.0 picks the Tank_3 rider.
    auto& money = dynamic_cast<DrumGimmick&>(course.Object(2));
    EXPECT_EQ(money.RidingObjectType(), RidingType::Money);
    EXPECT_NE(dynamic_cast<MoneyDrumRiding*>(money.RidingObject()), nullptr);
    EXPECT_EQ(money.Value(), 7);
    auto& tank = dynamic_cast<DrumGimmick&>(course.Object(3));
    ASSERT_NE(dynamic_cast<TankDrumRiding*>(tank.RidingObject()), nullptr);
    EXPECT_EQ(dynamic_cast<TankDrumRiding*>(tank.RidingObject())->ChangeCharacterType(),
              GameDefine::CharacterType::Tank_3);
    // Sprite panels always show entry 0, whatever their template's default.
    EXPECT_EQ(dynamic_cast<TankPanel&>(course.Object(4)).Value(), 0);
    EXPECT_EQ(dynamic_cast<TriplePanel&>(course.Object(5)).Value(), 0);

    // Only the drums go to the gimmick list, in row order.
    ASSERT_EQ(course.stage.CreateGimmickList().size(), 2u);
    EXPECT_EQ(course.stage.CreateGimmickList()[0].Get(), &money);
    EXPECT_EQ(course.stage.CreateGimmickList()[1].Get(), &tank);
}

TEST(StageManagerTest, RowsAreTakenInListOrderAndKindsWithoutSlotsMakeNothing) {
    testing_support::TestWorld world;
    Course course;
    course.Build({
        MakeRow(ObjectType::Item_Money, 5, 0.2f),
        MakeRow(ObjectType::Start, 0),
        MakeRow(ObjectType::Item_Money, 1, 0.2f),
        MakeRow(ObjectType::Item_Money, 1, 0.8f),
        MakeRow(static_cast<ObjectType>(42), 2),
    });
    // Start and 42 add no object and leave no gap. The rest keep the order of the rows and are not
    // sorted by distance, so z runs 60, 12, 12.
    ASSERT_EQ(course.stage.CreateStageObjectList().size(), 3u);
    EXPECT_EQ(course.Object(0).transform().position().z, 60.0f);
    EXPECT_EQ(course.Object(1).transform().position().z, 12.0f);
    EXPECT_EQ(course.Object(2).transform().position().z, 12.0f);
    // Every object is a child of the stage manager.
    EXPECT_EQ(course.Object(0).transform().parent(), &course.stage.transform());
    // No goal row: the road, the goal line and the generator stay as the scene put them.
    EXPECT_EQ(course.road.Length(), 1.0f);
    EXPECT_EQ(course.goalLine.transform().position(), Vector3(0, 0.5f, -7));
    EXPECT_TRUE(course.generator.CreateRoadList().empty());
}

TEST(StageManagerTest, CreateBeforeInitDoesNothing) {
    testing_support::TestWorld world;
    Course course;
    // Create is called directly because Build would run Init first. The whole build is then
    // skipped, including the goal row, so the road keeps its length of 1.
    course.stage.Create({MakeRow(ObjectType::Item_Money, 1), MakeRow(ObjectType::Goal, 20)}, {});
    EXPECT_TRUE(course.stage.CreateStageObjectList().empty());
    EXPECT_EQ(course.road.Length(), 1.0f);
    EXPECT_FALSE(course.player.IsInitialized());
}

TEST(StageManagerTest, ASecondCreateDestroysTheFirstBuild) {
    testing_support::TestWorld world;
    Course course;
    course.Build({MakeRow(ObjectType::Item_Money, 1), MakeRow(ObjectType::Gimmick_Drum_Tank, 2, 0.5f, 6, 3)});
    // The copy keeps hold of the first build's objects, since the second Create replaces the
    // manager's own list. Each Ref turns false once its object is destroyed.
    std::vector<engine::Ref<StageObjectBase>> first = course.stage.CreateStageObjectList();
    // The rider is not in the stage's list, so it is watched separately to show that it goes
    // together with its drum.
    engine::Ref<DrumRiding> firstRider = dynamic_cast<DrumGimmick&>(*first[1]).RidingObject();
    // One Init is enough for several Create calls.
    course.stage.Create({MakeRow(ObjectType::Panel_Tank, 3, 0.5f, 1)}, {});
    // The step lets the destruction complete before the old references are tested.
    world.Step();
    for (const auto& old : first)
        EXPECT_FALSE(old);
    EXPECT_FALSE(firstRider);
    ASSERT_EQ(course.stage.CreateStageObjectList().size(), 1u);
    EXPECT_NE(dynamic_cast<TankPanel*>(&course.Object(0)), nullptr);
    // The new course has no drum, so an entry here would be left over from the first build.
    EXPECT_TRUE(course.stage.CreateGimmickList().empty());
}

TEST(StageManagerTest, SetUpdateActiveSwitchesEverythingItBuilt) {
    testing_support::TestWorld world;
    Course course;
    course.Build({MakeRow(ObjectType::Item_Money, 1), MakeRow(ObjectType::Gimmick_Drum_Tank, 2, 0.5f, 6, 3),
                  MakeRow(ObjectType::Goal, 4)},
                 {Section(1)});
    // Switching on comes first because the placed objects start inactive; checking off first would
    // pass even if the switch did nothing.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        course.stage.SetUpdateActive(on);
        EXPECT_EQ(course.stage.IsUpdateActive(), on);
        for (const auto& object : course.stage.CreateStageObjectList())
            EXPECT_EQ(object->IsActive(), on);
        EXPECT_EQ(course.stage.CreateGimmickList()[0]->IsUpdateActive(), on);
        EXPECT_EQ(course.goalLine.IsActive(), on);
        EXPECT_EQ(course.generator.IsActive(), on);
        // This drum comes from the level-end section and is in the generator's list, so the switch
        // has to be passed on through the generator.
        EXPECT_EQ(course.generator.CreateDrumGimmickList()[0]->IsActive(), on);
        EXPECT_EQ(course.player.IsControlActive(), on);
    }
}

TEST(StageManagerTest, OnlyGoalAndDeathEndTheStageOncePerChange) {
    using Status = NeoPlayer::Status;
    testing_support::TestWorld world;
    Course course;
    std::vector<bool> ends;
    course.stage.OnStageEndEvent.Add([&](bool isClear) { ends.push_back(isClear); });
    // Built twice, as a scene that rebuilt its course would: still one end per change.
    course.Build({MakeRow(ObjectType::Goal, 4)});
    // If this call added a second subscription to the player's status without dropping the first,
    // each change below would be reported twice.
    course.stage.Create({MakeRow(ObjectType::Goal, 4)}, {});

    for (Status status : {Status::Idle, Status::Move, Status::Idle, Status::None})
        course.player.ChangeStatus(status, true);
    EXPECT_TRUE(ends.empty());
    // Reaching the goal reports true, a cleared stage; death reports false.
    course.player.ChangeStatus(Status::Goal, false);
    EXPECT_EQ(ends, std::vector<bool>{true});
    course.player.ChangeStatus(Status::Death, false);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));

    // Once the stage manager is gone the squad no longer reaches it.
    engine::Destroy(course.stage.sceneObject());
    world.Step();
    course.player.ChangeStatus(Status::Goal, false);
    EXPECT_EQ(ends.size(), 2u);
}

TEST(StageManagerTest, ATemplateOfAnotherClassIsPlacedButLeftUnconfigured) {
    testing_support::TestWorld world;
    Course course;
    // The stage holds its list as const, so the test changes a copy and puts that in its place
    // before building.
    auto templates = std::make_shared<StageObjectTemplateList>(*course.stage.m_StageObjectTemplateList);
    // The distance slot holds a fire-rate panel.
    templates->m_StageObjectTemplateList[1] = course_fixtures::NumberPanel<FireRatePanel>("Wrong");
    course.stage.m_StageObjectTemplateList = templates;
    course.Build({MakeRow(ObjectType::Panel_Distance, 1, 0.5f, 0.5f, 2, 9)});
    ASSERT_EQ(course.stage.CreateStageObjectList().size(), 1u);
    auto& panel = dynamic_cast<FireRatePanel&>(course.Object(0));
    // Placing needs only the base class, so the position is set. Configuring needs a
    // DistancePanel, so the row's amount of 9 is not applied, the value stays 0 and the mismatch
    // is logged once.
    EXPECT_EQ(panel.transform().position(), Vector3(0, 0, 12));
    EXPECT_EQ(panel.Value(), 0);
    EXPECT_EQ(world.log().Count("is not a DistancePanel"), 1);
}

TEST(StageObjectTemplateListTest, SlotsFollowTheKindsValueOrder) {
    using Value = StageObjectTemplateList::StageObjectType::Value;
    using Type = StageObjectTemplateList::StageObjectType;
    EXPECT_EQ(Type::GetIndex(Value::Panel_FireRate), 0);
    EXPECT_EQ(Type::GetIndex(Value::Panel_Tank), 5);
    // A number without a slot gives no index at all, so a caller has to check the result before
    // using it to look up a template.
    EXPECT_EQ(Type::GetIndex(static_cast<Value>(2)), std::nullopt);

    testing_support::TestWorld world;
    // Five slots, the fourth left empty.
    StageObjectTemplateList list(std::vector<StageObjectTemplateList::TemplateType>(5));
    list.m_StageObjectTemplateList[0] = course_fixtures::Money();
    // The pointer starts on a real slot, so the null results below must have been written by the
    // calls.
    const StageObjectTemplateList::TemplateType* found = &list.m_StageObjectTemplateList[0];
    EXPECT_TRUE(list.TryGetTemplate(Value::Panel_FireRate, found));
    EXPECT_EQ(found, &list.m_StageObjectTemplateList[0]);
    // The return value tells whether the template can be used. A pointer that is not null is no
    // proof, because an empty slot is handed out too.
    EXPECT_FALSE(list.TryGetTemplate(Value::Gimmick_Drum_Tank, found));
    EXPECT_EQ(found, &list.m_StageObjectTemplateList[3]);        // handed out, but empty
    // Panel_Tank has index 5, while five slots end at index 4.
    EXPECT_FALSE(list.TryGetTemplate(Value::Panel_Tank, found)); // past the end
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(list.TryGetTemplate(static_cast<Value>(1), found));
    EXPECT_EQ(found, nullptr);
}
