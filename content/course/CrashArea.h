#pragma once
// The contact area of a course drum: a trigger box on a child of its own, so the hit area is
// the only behaviour watching that collider. Its floor sits a little above the road: a trigger
// touching the road's ground would hold that contact for good and never report a tank.
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/object/HitArea.h"

namespace convoy::content {

inline constexpr float kCrashAreaClearance = 0.05f;

// `width`, `height` and `depth` of the box standing on the road, centred on the object.
inline HitArea& AddCrashArea(engine::SceneObject& parent, float width, float height, float depth) {
    auto& object = engine::SceneObject::Create("HitArea", &parent.transform());
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, kCrashAreaClearance + height * 0.5f, 0};
    box.size = {width, height, depth};
    auto& area = object.AddComponent<HitArea>();
    area.m_Collider = &box;
    // One contact at a time: bullets leave the area as they hit, a crashing tank is taken out.
    area.SetHitMode(HitArea::HitMode::Trigger, false);
    area.SetActive(false);
    return area;
}

} // namespace convoy::content
