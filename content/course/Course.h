#pragma once
// The course of the game scene: the stage manager with its road, goal line and level-end
// generator, ready for GameManager to Init and Create.
#include <memory>

#include "engine/scene/Transform.h"
#include "game/stage/StageManager.h"
#include "game/stage/object/gimmick/DrumRidingObjectTemplateList.h"

namespace convoy {
class NeoPlayer;
}

namespace convoy::content {

// Builds under `parent`. The stage objects come from `templates`, the level-end drums and
// the end barrier carry riders from `riders`; `squad` is the squad the course lays out for.
// Any of them may be absent: the course then builds without what needs it.
StageManager& BuildCourse(engine::Transform* parent, std::shared_ptr<const StageObjectTemplateList> templates,
                          NeoPlayer* squad, std::shared_ptr<const DrumRidingObjectTemplateList> riders);

// The game's course: the squad (built here, under the same parent), the game's stage objects
// and riders.
StageManager& BuildCourse(engine::Transform* parent);

} // namespace convoy::content
