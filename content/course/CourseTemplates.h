#pragma once
// The course's own templates. Each is built once and shares its meshes, textures and materials
// between instances, so a course of many pieces batches into a few draws.
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "game/stage/object/GoalLine.h"
#include "game/stage/object/Road.h"
#include "game/stage/object/gimmick/DrumGimmick.h"
#include "game/stage/object/gimmick/DrumRidingObjectTemplateList.h"

namespace convoy::content {

enum class RoadLook {
    Main,     // asphalt with lane dashes and edge lines, white kerbs
    LevelEnd, // a light chevron strip that takes its section's colour
};

engine::Template<Road> MakeRoadPieceTemplate(RoadLook look);
engine::Template<GoalLine> MakeGoalLineTemplate();
// One of the three money drums of a level-end wall; its crash area is a third of the road wide,
// so a wall of three closes the road.
engine::Template<DrumGimmick>
MakeLevelEndDrumTemplate(std::shared_ptr<const DrumRidingObjectTemplateList> riders);
// The "x1", "x2", ... label lying on a level-end section.
engine::Template<engine::TextMesh> MakeMultiplierLabelTemplate();
// A money wall across the whole road behind the last section; no bullet count wears it down.
engine::Template<DrumGimmick>
MakeEndBarrierTemplate(std::shared_ptr<const DrumRidingObjectTemplateList> riders);

} // namespace convoy::content
