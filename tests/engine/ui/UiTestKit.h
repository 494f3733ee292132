#pragma once
// Small builders for UI test scenes: an overlay canvas at 1 pixel per unit and rectangles
// placed in it by their centre and size in screen pixels.
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

inline engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto& object = engine::SceneObject::Create(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

// A rectangle anchored at the bottom-left of its parent, so `center` is in the parent's
// pixels from its bottom-left corner.
inline engine::RectTransform& MakeRect(const std::string& name, engine::Transform& parent, engine::Vector2 center,
                                       engine::Vector2 size) {
    auto& object = engine::SceneObject::Create(name, &parent);
    auto& rt = engine::RectTransform::Of(object);
    rt.SetAnchorMin(engine::Vector2::zero);
    rt.SetAnchorMax(engine::Vector2::zero);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(center);
    return rt;
}

inline engine::Image& MakeImage(const std::string& name, engine::Transform& parent, engine::Vector2 center,
                                engine::Vector2 size) {
    return MakeRect(name, parent, center, size).sceneObject().AddComponent<engine::Image>();
}

// Whole-screen rectangle.
inline engine::Image& MakeCover(const std::string& name, engine::Transform& parent) {
    auto& object = engine::SceneObject::Create(name, &parent);
    engine::RectTransform::Of(object).Stretch();
    return object.AddComponent<engine::Image>();
}

// Press and release pointer `id` at `p` on two frames.
template <class World>
void Tap(World& world, engine::Vector2 p, int id = 0) {
    engine::Input::PointerDown(id, p);
    world.Step();
    engine::Input::PointerUp(id, p);
    world.Step();
}

} // namespace ui_test
