#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The walks only go down from objects active in the hierarchy, so below the root an
// object's own flag decides, and its behaviours need only be enabled.
bool Live(const Component& c) {
    if (c.IsDestroying()) return false;
    const auto* b = ComponentCast<Behaviour>(&c);
    return !b || b->enabled();
}

// Children first: a group's input is built from its children's.
void Calculate(SceneObject& object, bool horizontal) {
    if (!object.activeSelf()) return;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        Calculate(t.GetChild(i)->sceneObject(), horizontal);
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
        Control(t.GetChild(i)->sceneObject(), horizontal);
}

} // namespace

void LayoutRebuilder::RebuildSubtree(RectTransform& root) {
    SceneObject& object = root.sceneObject();
    if (!object.activeInHierarchy()) return;
    Calculate(object, true);
    Control(object, true);
    Calculate(object, false);
    Control(object, false);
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
