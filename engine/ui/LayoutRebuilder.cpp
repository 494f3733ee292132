#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::vector<ILayoutController*>& Controllers() {
    static std::vector<ILayoutController*> all;
    return all;
}

// The component side of each controller, parallel to Controllers(); found on first use, as
// the cast cannot be made while the base is being built.
std::vector<const Component*>& ControllerComponents() {
    static std::vector<const Component*> all;
    return all;
}

} // namespace

ILayoutController::ILayoutController() {
    Controllers().push_back(this);
    ControllerComponents().push_back(nullptr);
}
ILayoutController::ILayoutController(const ILayoutController&) : ILayoutController() {}
ILayoutController::~ILayoutController() {
    auto& all = Controllers();
    const auto it = std::find(all.begin(), all.end(), this);
    if (it == all.end()) return;
    ControllerComponents().erase(ControllerComponents().begin() + (it - all.begin()));
    all.erase(it);
}
const std::vector<ILayoutController*>& ILayoutController::all() {
    return Controllers();
}

namespace {

// The walks only go down from objects active in the hierarchy, so below the root an
// object's own flag decides, and its behaviours need only be enabled.
bool Live(const Component& c) {
    if (c.IsDestroying()) return false;
    const auto* b = ComponentCast<Behaviour>(&c);
    return !b || b->enabled();
}

// The objects from each reachable live controller up to the walk's root, sorted: the walks
// only go down these, as elsewhere a pass has nothing to set (an element's sizes are
// read by the controller above it, which is on a path).
thread_local std::vector<const Transform*> t_Paths;

bool OnPath(const Transform* t) {
    return std::binary_search(t_Paths.begin(), t_Paths.end(), t);
}

// Fills t_Paths for the given tops, which lie in separate trees; one walk over the
// controllers serves them all.
void CollectControllerPaths(const Transform* const* tops, std::size_t topCount) {
    t_Paths.clear();
    const auto& controllers = Controllers();
    auto& components = ControllerComponents();
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        if (!components[i]) components[i] = dynamic_cast<const Component*>(controllers[i]);
        const Component* c = components[i];
        if (!c) continue;
        // Most controllers sit in hidden screens; their walk up would stop short of a live
        // top anyway (a top below the hidden object is itself hidden and never laid out).
        const SceneObject& object = c->sceneObject();
        if (!object.activeInHierarchy() || !Live(*c) || !object.GetComponent<RectTransform>()) continue;
        const std::size_t base = t_Paths.size();
        bool reached = false;
        for (const Transform* t = &object.transform(); t && t->sceneObject().activeSelf(); t = t->parent()) {
            t_Paths.push_back(t);
            if (std::find(tops, tops + topCount, t) != tops + topCount) {
                reached = true;
                break;
            }
        }
        if (!reached) t_Paths.resize(base);
    }
    std::sort(t_Paths.begin(), t_Paths.end());
    t_Paths.erase(std::unique(t_Paths.begin(), t_Paths.end()), t_Paths.end());
}

// Children first: a group's input is built from its children's.
void Calculate(SceneObject& object, bool horizontal) {
    if (!object.activeSelf()) return;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Transform* child = t.GetChild(i); OnPath(child)) Calculate(child->sceneObject(), horizontal);
    if (!object.GetComponent<RectTransform>()) return;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        auto* e = ComponentCast<ILayoutElement>(c);
        if (!e || !Live(*c)) continue;
        if (horizontal)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

// Parents first: a child's own controllers work inside the size its parent gave it.
void Control(SceneObject& object, bool horizontal) {
    if (!object.activeSelf()) return;
    if (object.GetComponent<RectTransform>()) {
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component* c = object.components()[i].get();
            auto* controller = ComponentCast<ILayoutController>(c);
            if (!controller || !Live(*c)) continue;
            if (horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Transform* child = t.GetChild(i); OnPath(child)) Control(child->sceneObject(), horizontal);
}

} // namespace

namespace {
// Lays out below `root` along the paths already collected.
void RebuildAlongPaths(RectTransform& root) {
    SceneObject& object = root.sceneObject();
    if (!object.activeInHierarchy() || !OnPath(&object.transform())) return;
    Calculate(object, true);
    Control(object, true);
    Calculate(object, false);
    Control(object, false);
}
} // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform& root) {
    const Transform* top = &root.transform();
    CollectControllerPaths(&top, 1);
    RebuildAlongPaths(root);
}

void LayoutRebuilder::RebuildSubtrees(const std::vector<RectTransform*>& roots) {
    thread_local std::vector<const Transform*> tops;
    tops.clear();
    for (const RectTransform* root : roots)
        tops.push_back(&root->transform());
    CollectControllerPaths(tops.data(), tops.size());
    for (RectTransform* root : roots)
        RebuildAlongPaths(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Canvas* canvas = rect.GetComponentInParent<Canvas>();
    Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root) {
        root->UpdateRootRect();
        RebuildSubtree(root->rectTransform());
    } else {
        RebuildSubtree(rect);
    }
}

} // namespace engine
