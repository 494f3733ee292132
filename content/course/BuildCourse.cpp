/*
 * Puts a StageManager on a root object and lays the road, goal line and level-end generator end to
 * end along z beneath it. The stage keeps raw pointers to these children and to the squad. The
 * shorter overload builds the squad, then hands it to the longer one together with the game's own
 * templates.
 */
#include "content/course/Course.h"

#include "content/course/CourseLayout.h"
#include "content/course/CourseTemplates.h"
#include "content/squad/Squad.h"
#include "content/stage/StageObjectTemplates.h"
#include "engine/scene/SceneObject.h"
#include "game/character/NeoPlayer.h"
#include "game/stage/levelend/LeSGenerator.h"

namespace convoy::content {

namespace {

// Road the scene shows before a stage sizes it, and road behind the start line that the
// camera sees over the squad's shoulder.
constexpr float kSceneRoadLength = 120.0f;
constexpr float kRoadBehindStart = 40.0f;

} // namespace

StageManager& BuildCourse(engine::Transform* parent, std::shared_ptr<const StageObjectTemplateList> templates,
                          NeoPlayer* squad, std::shared_ptr<const DrumRidingObjectTemplateList> riders) {
    using engine::SceneObject;
    auto& root = SceneObject::Create("Course", parent);
    auto& stage = root.AddComponent<StageManager>();
    stage.m_Width = CourseLayout::kRoadWidth;
    // One entry per lane with the same value, matching the equal lanes of CourseLayout.
    stage.m_LaneDataList.assign(CourseLayout::kLaneCount, LaneData(1.0f));
    stage.m_StageObjectTemplateList = std::move(templates);
    stage.m_NeoPlayer = squad;

    const engine::Template<Road> mainRoad = MakeRoadPieceTemplate(RoadLook::Main);
    Road& road = *engine::Instantiate(mainRoad, &root.transform());
    road.SetLength(kSceneRoadLength);
    stage.m_Road = &road;
    Road& behind = *engine::Instantiate(mainRoad, &root.transform());
    behind.sceneObject().SetName("RoadBehindStart");
    // Begins at -40 and is 40 long, so it ends at z 0 where the main road begins.
    behind.transform().SetLocalPosition({0, 0, -kRoadBehindStart});
    behind.SetLength(kRoadBehindStart);

    GoalLine& goalLine = *engine::Instantiate(MakeGoalLineTemplate(), &root.transform());
    // The strip is placed by its centre: 120 + 2 * 0.5 = 121, so it covers 120 to 122.
    goalLine.transform().SetLocalPosition({0, 0, kSceneRoadLength + CourseLayout::kGoalLineLength * 0.5f});
    stage.m_GoalLine = &goalLine;

    auto& generatorObject = SceneObject::Create("LeSGenerator", &root.transform());
    // The level end begins at the far edge of the goal strip, 120 + 2 = 122.
    generatorObject.transform().SetLocalPosition({0, 0, kSceneRoadLength + CourseLayout::kGoalLineLength});
    auto& generator = generatorObject.AddComponent<LeSGenerator>();
    generator.m_RoadTemplate = MakeRoadPieceTemplate(RoadLook::LevelEnd);
    // The drums and the end barrier below share one rider list.
    generator.m_DrumTemplate = MakeLevelEndDrumTemplate(riders);
    generator.m_TextTemplate = MakeMultiplierLabelTemplate();
    generator.m_EndBarrierTemplate = MakeEndBarrierTemplate(riders);
    generator.m_EndRoadLength = CourseLayout::kEndRunLength;
    stage.m_LeSGenerator = &generator;
    return stage;
}

StageManager& BuildCourse(engine::Transform* parent) {
    // The squad has to exist first, because the stage stores its address.
    NeoPlayer& squad = BuildSquad(parent);
    return BuildCourse(parent, MakeStageObjectTemplateList(), &squad, MakeDrumRidingObjectTemplateList());
}

} // namespace convoy::content
