/*
 * Turns each frame's touches or mouse state into handler calls on scene objects. Process refreshes
 * input, then finds or creates the state of each pointer, raycasts at its position, records
 * whether UI was hit, and runs the press, release, move and drag steps. The raycast has to come
 * first, because those steps take their target from pointerCurrentRaycast. They share g_Router,
 * which carries pointer state and the selection from one frame to the next.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Presses on the same object this close together count as a double click.
constexpr float kMultiClickSeconds = 0.3f;

struct RouterState {
    std::map<int, PointerEventData> pointers;
    // Kept apart from pointers so that a touch that ended this frame, already erased there, can
    // still be asked about.
    std::vector<std::pair<int, bool>> overUi; // this frame's routing
    Ref<SceneObject> selected;
    // True while SetSelectedGameObject runs its handlers, so that a nested change can be refused.
    bool selecting = false;
    float dragThreshold = 10.0f;
};
RouterState g_Router;

SceneObject* Obj(const Ref<SceneObject>& r) {
    return r.Get();
}

// Takes the front hit, as RaycastAll lists the topmost first. A miss gives a default result that
// still carries the screen position.
void SetCurrentRaycast(PointerEventData& data) {
    thread_local std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(data.position, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    data.pointerCurrentRaycast.screenPosition = data.position;
}

// Returns the nearest object that is an ancestor of both, or one of the two itself; null when
// either is null or they share no root. Walking up from a in the outer loop makes the first match
// the deepest one.
SceneObject* FindCommonRoot(SceneObject* a, SceneObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* ta = &a->transform(); ta; ta = ta->parent())
        for (Transform* tb = &b->transform(); tb; tb = tb->parent())
            if (ta == tb) return &ta->sceneObject();
    return nullptr;
}

// Moves hover to newTarget: exits go upward from the old object and enters go upward from the new
// one, both stopping below the common ancestor. With B and D under A, and C under B, going from C
// to D exits C and B, then enters D, while A hears nothing.
void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newTarget) {
    SceneObject* entered = Obj(data.pointerEnter);
    if (!newTarget || !entered) {
        // Leave everything: copy first, a handler may move the pointer's state on.
        std::vector<Ref<SceneObject>> hovered = data.hovered;
        for (const auto& h : hovered)
            EventSystem::Execute<IPointerExitHandler>(h.Get(),
                                                      [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        data.hovered.clear();
        if (!newTarget) {
            data.pointerEnter = nullptr;
            return;
        }
        // Here there was no entered object, so the common root below is null and newTarget gets an
        // enter along with its whole parent chain.
        entered = nullptr;
    }
    if (entered == newTarget) return;
    SceneObject* common = FindCommonRoot(entered, newTarget);
    for (Transform* t = entered ? &entered->transform() : nullptr; t && &t->sceneObject() != common;
         t = t->parent()) {
        SceneObject* o = &t->sceneObject();
        EventSystem::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        const Ref<SceneObject> ref(o);
        std::erase(data.hovered, ref);
    }
    // Set before the enter calls, so handlers already see the new target.
    data.pointerEnter = newTarget;
    for (Transform* t = &newTarget->transform(); t && &t->sceneObject() != common; t = t->parent()) {
        SceneObject* o = &t->sceneObject();
        EventSystem::Execute<IPointerEnterHandler>(o,
                                                   [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(o);
    }
}

// Clears the selection unless the nearest select handler above the pressed object is the selected
// one. A press on empty space finds no handler and so also deselects.
void DeselectIfSelectionChanged(SceneObject* current) {
    SceneObject* handler = EventSystem::GetEventHandler<ISelectHandler>(current);
    if (handler != g_Router.selected.Get()) EventSystem::SetSelectedGameObject(nullptr);
}

// Resets the press state, then picks the objects for the press and for a possible drag.
// pointerPress and clickCount are written after the down handlers have run, so OnPointerDown sees
// their earlier values.
void ProcessPress(PointerEventData& data, bool isTouch) {
    SceneObject* current = Obj(data.pointerCurrentRaycast.object);
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(current);
    if (isTouch && Obj(data.pointerEnter) != current) HandlePointerExitAndEnter(data, current);

    SceneObject* pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(current);
    const float now = Time::unscaledTime();
    // Counts from press to press in unscaled time, so a paused game does not matter. Mouse presses
    // on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, as the last gap of 0.4 is too
    // long.
    if (pressed && pressed == Obj(data.lastPress) && now - data.clickTime < kMultiClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = current;
    data.lastPress = pressed;

    // The drag handler is fixed at press time, so moving over other objects later does not change
    // who gets the drag.
    data.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(current);
    if (SceneObject* drag = Obj(data.pointerDrag))
        EventSystem::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Sends up, click and end drag before clearing the press state, so all three still see it. If a
// child took the down and only its parent handles clicks, pressed and clickHandler differ and no
// click is sent.
void ProcessRelease(PointerEventData& data, bool isTouch, bool cancelled) {
    SceneObject* current = Obj(data.pointerCurrentRaycast.object);
    SceneObject* pressed = Obj(data.pointerPress);
    EventSystem::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(current);
    if (pressed && pressed == clickHandler && data.eligibleForClick && !cancelled)
        EventSystem::Execute<IPointerClickHandler>(pressed,
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Sent only when a drag began, so it pairs with begin drag; a cancelled touch gets it too.
    if (SceneObject* drag = Obj(data.pointerDrag); drag && data.dragging)
        EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
    // A lifted finger is nowhere any more.
    if (isTouch) HandlePointerExitAndEnter(data, nullptr);
}

void ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, Obj(data.pointerCurrentRaycast.object));
}

void ProcessDrag(PointerEventData& data) {
    SceneObject* drag = Obj(data.pointerDrag);
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = g_Router.dragThreshold;
        // Compares squares to avoid a root. At a threshold of 10, an offset of (6, 8) gives 100
        // and starts the drag, while (6, 7) gives 85 and does not.
        if (data.useDragThreshold &&
            (data.position - data.pressPosition).SqrMagnitude() < threshold * threshold)
            return;
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag takes the press from a different object (a button inside a scrolled list).
    if (SceneObject* pressed = Obj(data.pointerPress); pressed && pressed != drag) {
        EventSystem::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // Stops ProcessRelease from sending a click. When the pressed object is itself the drag
        // handler this branch is skipped, and a click can still follow the drag.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Resolved again because the handlers above may have destroyed the object.
    if ((drag = Obj(data.pointerDrag)))
        EventSystem::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Finds or creates a pointer's state and moves it to the new position. A new or freshly pressed
// pointer gets a zero delta, having no earlier position to compare with; otherwise going from
// (100, 50) to (104, 47) gives (4, -3).
PointerEventData& PointerFor(int id, const Vector2& position, bool fresh) {
    auto [it, inserted] = g_Router.pointers.try_emplace(id);
    PointerEventData& data = it->second;
    if (inserted || fresh) {
        data.pointerId = id;
        data.delta = Vector2::zero;
    } else {
        data.delta = position - data.position;
    }
    data.position = position;
    return data;
}

void RecordOverUi(const PointerEventData& data) {
    g_Router.overUi.emplace_back(data.pointerId, data.pointerCurrentRaycast.IsValid());
}

} // namespace

void EventSystem::Process() {
    UISystem::EnsureInstalled();
    Input::Update();
    g_Router.overUi.clear();

    const int touches = Input::touchCount();
    // The mouse is routed only in frames without touches. When a touch appears, the mouse's entry
    // is not marked as seen and the last loop erases it.
    const bool routeMouse = touches == 0 && Input::mousePresent() && !Input::mouseActsAsTouch();
    // Objects made since the last canvas update (a freshly loaded scene) must be laid out
    // and placed before they are hit-tested; otherwise last frame's layout still holds.
    if (touches > 0 || routeMouse) Canvas::UpdateCanvasesForHitTests();
    thread_local std::vector<int> seen;
    seen.clear();
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        PointerEventData& data = PointerFor(touch.fingerId, touch.position, pressed);
        SetCurrentRaycast(data);
        RecordOverUi(data);
        if (pressed) ProcessPress(data, true);
        if (released) {
            ProcessRelease(data, true, touch.phase == TouchPhase::Canceled);
            // Erased after the release, so a later touch that reuses the finger id starts with new
            // state.
            g_Router.pointers.erase(touch.fingerId);
        } else {
            ProcessMove(data);
            ProcessDrag(data);
            seen.push_back(touch.fingerId);
        }
    }
    if (routeMouse) {
        PointerEventData& data =
            PointerFor(PointerEventData::kMousePointerId, Vector2(Input::mousePosition()), false);
        SetCurrentRaycast(data);
        RecordOverUi(data);
        // Press comes before release, so both arriving in one frame still make a full click.
        if (Input::GetMouseButtonDown(0)) ProcessPress(data, false);
        if (Input::GetMouseButtonUp(0)) ProcessRelease(data, false, false);
        ProcessMove(data);
        if (Input::GetMouseButton(0)) ProcessDrag(data);
        seen.push_back(PointerEventData::kMousePointerId);
    }
    // Pointers that vanished without an end (input was reset) leave quietly.
    for (auto it = g_Router.pointers.begin(); it != g_Router.pointers.end();)
        it = std::find(seen.begin(), seen.end(), it->first) == seen.end() ? g_Router.pointers.erase(it)
                                                                          : std::next(it);
}

// Answers from the last Process call without a new raycast; a pointer that was not routed then
// gives false.
bool EventSystem::IsPointerOverUI(int pointerId) {
    UISystem::EnsureInstalled();
    for (const auto& [id, over] : g_Router.overUi)
        if (id == pointerId) return over;
    return false;
}

// Both lists come in draw order, so they are walked backwards to put what is drawn last, and so
// lies on top, first.
void EventSystem::RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& out) {
    out.clear();
    thread_local std::vector<Canvas*> canvases;
    thread_local std::vector<Graphic*> graphics;
    Canvas::GetSortingCanvasesInDrawOrder(canvases);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        Canvas* canvas = *c;
        const Camera* camera = canvas->eventCamera();
        if (camera && !camera->pixelRect().Contains(screenPosition)) continue;
        canvas->GetGraphicsInDrawOrder(graphics);
        for (std::size_t i = graphics.size(); i-- > 0;) {
            const Graphic* g = graphics[i];
            if (!g->raycastTarget() || !g->Raycast(screenPosition, camera)) continue;
            if (!CanvasGroup::AllowsRaycasts(g->sceneObject())) continue;
            float distance = 0;
            if (camera) {
                const Transform& ct = camera->transform();
                // Distance along the camera's view direction, negative for a graphic behind it,
                // which must not be hit. Overlays have no camera and keep 0.
                distance = Vector3::Dot(g->transform().position() - ct.position(), ct.forward());
                if (distance < 0) continue;
            }
            RaycastResult r;
            r.object = &g->sceneObject();
            r.sortingOrder = canvas->sortingOrder();
            r.depth = static_cast<int>(i);
            r.distance = distance;
            r.screenPosition = screenPosition;
            out.push_back(r);
        }
    }
}

SceneObject* EventSystem::currentSelectedGameObject() {
    return g_Router.selected.Get();
}

// The new selection is stored before the handlers run, so OnDeselect and OnSelect both see it.
// Selecting the current object again sends nothing.
void EventSystem::SetSelectedGameObject(SceneObject* object) {
    if (g_Router.selecting) {
        Log::Error("EventSystem: selection changed while a selection change was being handled");
        return;
    }
    if (object == g_Router.selected.Get()) return;
    g_Router.selecting = true;
    SceneObject* previous = g_Router.selected.Get();
    g_Router.selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    g_Router.selecting = false;
}

float EventSystem::pixelDragThreshold() {
    return g_Router.dragThreshold;
}
void EventSystem::SetPixelDragThreshold(float pixels) {
    // Without the clamp, squaring in ProcessDrag would make -10 act like 10. At 0 the first
    // movement starts a drag.
    g_Router.dragThreshold = std::max(0.0f, pixels);
}

// Points into the router's map, so it should not be kept across frames: the entry goes when its
// touch ends or its pointer is no longer routed.
const PointerEventData* EventSystem::GetPointerData(int pointerId) {
    auto it = g_Router.pointers.find(pointerId);
    return it == g_Router.pointers.end() ? nullptr : &it->second;
}

// Drops pointers and selection without sending exit, up or deselect, and puts the drag threshold
// back to 10.
void EventSystem::Reset() {
    g_Router = RouterState{};
}

} // namespace engine
