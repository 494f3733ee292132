#pragma once
// The game scene's three label systems: world labels that follow objects, canvas labels
// that follow objects' screen points, and values that pop up and rise. Labels are handed
// out by their managers' singletons; nothing here decides what they show.
#include "engine/scene/Template.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace convoy {
class FollowUpLabel;
class FollowUpLabelManager;
class UIFollowUpLabel;
class UIFollowUpLabelManager;
class UIPopUpValue;
class UIPopUpValueManager;
} // namespace convoy

namespace convoy::content {

// Valid while the scene lives.
struct LabelManagers {
    FollowUpLabelManager* followUp = nullptr;
    UIFollowUpLabelManager* uiFollowUp = nullptr;
    UIPopUpValueManager* popUp = nullptr;
};

// `camera` sees the course: world labels pitch towards it and canvas labels follow the
// screen points it gives. The labels' overlay canvas goes under `canvasParent` (null: the
// scene root).
LabelManagers BuildLabelManagers(engine::Camera* camera, engine::Transform* canvasParent = nullptr);

// A value text on a round badge, punching when its value refreshes.
engine::Template<FollowUpLabel> MakeFollowUpLabelTemplate();
// A value text with an outline.
engine::Template<UIFollowUpLabel> MakeUIFollowUpLabelTemplate();
// A gold value that pops in, rises and fades.
engine::Template<UIPopUpValue> MakeUIPopUpValueTemplate();

} // namespace convoy::content
