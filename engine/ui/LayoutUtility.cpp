#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {
// One property's merge: the highest priority with an opinion wins, ties take the largest.
struct Merge {
    float value = 0;
    int best = INT_MIN;

    template <class F> void Offer(int priority, F property) {
        if (priority < best) return;
        const float v = property();
        if (v < 0) return; // no opinion
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
};
} // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, int axis) {
    // Layout groups ask for all three sizes of every child: one walk over the components
    // answers them together, each property merged on its own.
    Merge min, preferred, flexible;
    for (const auto& c : rect.sceneObject().components()) {
        const auto* e = ComponentCast<ILayoutElement>(c.get());
        if (!e || c->IsDestroying()) continue;
        if (const auto* b = ComponentCast<Behaviour>(c.get()); b && !b->isActiveAndEnabled()) continue;
        const int priority = e->layoutPriority();
        min.Offer(priority, [&] { return axis == 0 ? e->minWidth() : e->minHeight(); });
        preferred.Offer(priority, [&] { return axis == 0 ? e->preferredWidth() : e->preferredHeight(); });
        flexible.Offer(priority, [&] { return axis == 0 ? e->flexibleWidth() : e->flexibleHeight(); });
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetSizes(rect, axis).min;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    return GetSizes(rect, axis).preferred;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetSizes(rect, axis).flexible;
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const auto& c : rect.sceneObject().components())
        if (const auto* e = ComponentCast<LayoutElement>(c.get());
            e && !e->IsDestroying() && e->isActiveAndEnabled() && e->ignoreLayout)
            return true;
    return false;
}

} // namespace engine
