#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Calls `visit` for every enabled group from `object` up, until one ignores its parents.
template <class F> void WalkGroups(const SceneObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        // Every selectable walks its parents each frame; the cast is remembered per type, and
        // groups are behaviours, a shorter list than the components.
        for (const Behaviour* b : t->sceneObject().behaviours()) {
            const CanvasGroup* group = ComponentCast<CanvasGroup>(b);
            if (!group || group->IsDestroying() || !group->isActiveAndEnabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
    }
}
} // namespace

void CanvasGroup::SetAlpha(float alpha) {
    m_Alpha = Mathf::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

} // namespace engine
