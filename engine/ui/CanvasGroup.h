#pragma once
// Fades and gates a whole subtree of UI at once.
//
// Effective values walk from an object up through every enabled group on it and its
// ancestors, stopping after a group that ignores its parents: alpha multiplies, while
// interactable and blocksRaycasts must hold for every group on the way. A subtree whose
// groups do not block raycasts is invisible to touches, which then reach whatever lies
// below; a subtree that is not interactable still catches touches but its buttons,
// toggles and sliders do not react.
#include "engine/scene/Behaviour.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float alpha); // clamped to [0, 1]
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_IgnoreParentGroups = on; }

    // Over `object` and its ancestors (see the top).
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
