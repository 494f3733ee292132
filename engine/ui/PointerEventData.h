#pragma once
// What the pointer router knows about one pointer (a finger, or the mouse as id -1),
// handed to every handler it calls.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/scene/SceneObject.h"

namespace engine {

struct RaycastResult {
    Ref<SceneObject> object;  // the graphic's object
    int sortingOrder = 0;     // of the graphic's sorting canvas
    int depth = 0;            // draw index within that canvas (higher is on top)
    float distance = 0;       // from the event camera; 0 for overlays
    Vector2 screenPosition;
    bool IsValid() const { return static_cast<bool>(object); }
};

struct PointerEventData {
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the current press began
    float clickTime = 0;    // unscaled time of the last press
    int clickCount = 0;     // presses in quick succession on the same object
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerEnter;     // the object the pointer is over
    Ref<SceneObject> pointerPress;     // the object that took the press (handler found up the tree)
    Ref<SceneObject> rawPointerPress;  // the object under the press
    Ref<SceneObject> lastPress;
    Ref<SceneObject> pointerDrag;
    std::vector<Ref<SceneObject>> hovered; // pointerEnter and its ancestors that were entered

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

} // namespace engine
