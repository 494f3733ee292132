#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {
template <class F> float LayoutProperty(const RectTransform& rect, F property, float defaultValue) {
    float value = defaultValue;
    int best = INT_MIN;
    for (const auto& c : rect.sceneObject().components()) {
        const auto* e = ComponentCast<ILayoutElement>(c.get());
        if (!e || c->IsDestroying()) continue;
        if (const auto* b = ComponentCast<Behaviour>(c.get()); b && !b->isActiveAndEnabled()) continue;
        const int priority = e->layoutPriority();
        if (priority < best) continue;
        const float v = property(*e);
        if (v < 0) continue; // no opinion
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0
                                ? LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& c : rect.sceneObject().components())
        if (const auto* e = ComponentCast<LayoutElement>(c.get());
            e && !e->IsDestroying() && e->isActiveAndEnabled() && e->ignoreLayout)
            return true;
    return false;
}

} // namespace engine
