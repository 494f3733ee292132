#pragma once
// Pointer routing for the UI, run each frame right after input is polled (before any
// Update, so a click handled here is seen by game code in the same frame).
//
// Every touch (and the mouse as pointer -1 on platforms with a real mouse that does not
// act as a touch) is hit-tested against raycast-target graphics: canvases front to back
// (overlays over camera canvases, then higher sortingOrder), and within a canvas later
// siblings and children first. Graphics under canvas groups that do not block raycasts
// are skipped, so touches fall through them to what lies below; alpha does not matter (an
// invisible image still catches touches).
//
// The hit object receives, through the first object up its parent chain that handles it:
//   press:   pointer enter (touches enter on press), pointer down; the object that takes
//            the down (or, failing that, a click handler) becomes pointerPress;
//   move:    exit and enter as the pointer crosses objects; drag once it has moved more
//            than pixelDragThreshold (handlers may ask for no threshold);
//   release: pointer up to pointerPress, then click when released over the same handler,
//            then (touches) exit from everything entered. A cancelled touch never clicks.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem {
public:
    static void Process();

    // Whether the pointer (a finger id, or -1 for the mouse) was over a raycast-target
    // graphic in this frame's routing; the frame a touch ends counts.
    static bool IsPointerOverUI(int pointerId = PointerEventData::kMousePointerId);

    // Hits at a screen point, topmost first. Reuses `out`.
    static void RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& out);

    // The object that takes text input (an input field being edited); null for none.
    static SceneObject* currentSelectedGameObject();
    static void SetSelectedGameObject(SceneObject* object);

    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);

    // Router state for a pointer pressed or hovering now; null otherwise.
    static const PointerEventData* GetPointerData(int pointerId);

    static void Reset();

    // Calls `call` on every enabled behaviour of `object` implementing I; true if any.
    template <class I, class F>
    static bool Execute(SceneObject* object, F&& call) {
        if (!object) return false;
        std::vector<Ref<Behaviour>> handlers;
        for (const auto& c : object->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && !b->IsDestroying() && b->isActiveAndEnabled() && dynamic_cast<I*>(b)) handlers.emplace_back(b);
        }
        for (const Ref<Behaviour>& ref : handlers)
            if (Behaviour* b = ref.Get(); b && !b->IsDestroying() && b->isActiveAndEnabled()) call(*dynamic_cast<I*>(b));
        return !handlers.empty();
    }

    // The first object from `object` up its parents with an enabled handler of I.
    template <class I>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
            for (const auto& c : t->sceneObject().components()) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (b && !b->IsDestroying() && b->isActiveAndEnabled() && dynamic_cast<I*>(b)) return &t->sceneObject();
            }
        }
        return nullptr;
    }

    // Execute on the first handler up the parent chain; returns the object that handled it.
    template <class I, class F>
    static SceneObject* ExecuteHierarchy(SceneObject* object, F&& call) {
        SceneObject* handler = GetEventHandler<I>(object);
        if (handler) Execute<I>(handler, std::forward<F>(call));
        return handler;
    }
};

} // namespace engine
