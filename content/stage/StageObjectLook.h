#pragma once
// Building blocks shared by the panel, drum, rider and item templates.
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "game/anim/RepetitiveAffectedObjectTransform.h"
#include "game/stage/object/HitArea.h"

namespace convoy::content::stage_look {

// Lit, opaque; models carry their colours in their vertex colours.
std::shared_ptr<engine::Material> Opaque(std::string name);
// Lit, see-through; the alpha of the tint decides how much.
std::shared_ptr<engine::Material> SeeThrough(std::string name);

// A trigger box and its hit area on a child of their own, switched off until the stage
// manager switches the object on.
HitArea& AddTriggerArea(engine::SceneObject& parent, const char* name, const engine::Vector3& center,
                        const engine::Vector3& size, int layer, bool isEnableInterrupt);

// A centred, bold world label facing the camera behind the squad.
// A drum's count: drawn over the world, so no drum (its own squash and sway included) ever
// hides or clips it.
void DrawOnTop(engine::TextMesh& label);
// How far in front of a drum's axis its count plate stands: clear of the drum's widest band
// at the fullest of its sway and hit squash.
float CountPlateFront(float radius, float bandScale, float swayScale, float hitSquash);

engine::TextMesh& AddLabel(engine::SceneObject& parent, const char* name,
                           const engine::Vector3& localPosition, float characterSize,
                           const engine::Color& color);

// The soft shadow on the road under a drum of this radius, wider than the drum so a dark rim
// shows around its foot. Put it on the object that stands on the road, not on one that moves.
void AddDrumShadow(engine::SceneObject& root, float drumRadius);

// One step of a looping motion: where to go and how long it takes (eased in and out).
struct MotionStep {
    engine::Vector3 value;
    float seconds;
};
RepetitiveAffectedObjectTransform& AddLoopMotion(engine::SceneObject& object,
                                                 RepetitiveAffectedObjectTransform::Affected affected,
                                                 std::initializer_list<MotionStep> steps, bool activeOnAwake);

// A short one-shot squash-and-stretch of the local scale of `path` (relative to the animator).
std::shared_ptr<engine::AnimationClip> PunchScaleClip(const std::string& name, const std::string& path,
                                                      float squash, float seconds);
// A short hop of the local y of `path`.
std::shared_ptr<engine::AnimationClip> HopClip(const std::string& name, const std::string& path, float height,
                                               float seconds);

} // namespace convoy::content::stage_look
