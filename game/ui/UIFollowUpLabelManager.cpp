/*
 * Lends labels from a pool that Awake creates, so nothing can be handed out before then.
 * TryGetLabel wires a pooled label to the shared camera and canvas, parents it and activates it;
 * Release takes it back. The sort and the forced follow-up both walk the pool's active list.
 */
#include "game/ui/UIFollowUpLabelManager.h"

namespace convoy {

void UIFollowUpLabelManager::Awake() {
    SingletonBehaviour::Awake();
    m_Pool = std::make_unique<Pool>(m_UiFollowUpLabelTemplate, POOL_MAX_SIZE, POOL_DEFAULT_CAPACITY);
}

bool UIFollowUpLabelManager::TryGetLabel(UIFollowUpLabel*& label) {
    label = nullptr;
    if (!UsagePermission || !m_Pool) return false;
    UIFollowUpLabel* instance = m_Pool->GetInstance();
    if (!instance) return false;
    // Camera, canvas and parent are set before activation, so an active label already has all
    // three.
    instance->SetDisplayTarget(m_Camera.Get(), m_Canvas.Get());
    instance->transform().SetParent(m_target.Get(), false);
    instance->sceneObject().SetActive(true);
    label = instance;
    return true;
}

void UIFollowUpLabelManager::Release(UIFollowUpLabel* target) {
    if (!target || !m_Pool) return;
    m_Pool->Release(target);
    // Asked after the return to the pool, because the label may be touched again only if it still
    // exists.
    if (m_Pool->IsAlive(target)) target->sceneObject().SetActive(false);
}

void UIFollowUpLabelManager::ActiveLabelsSort() {
    if (!m_Pool) return;
    const std::vector<UIFollowUpLabel*>& active = m_Pool->ActiveList();
    const int n = static_cast<int>(active.size());
    // With three active labels, entries 0, 1 and 2 get sibling indices 2, 1 and 0. A dead entry is
    // skipped, but its index is not reused.
    for (int i = 0; i < n; ++i)
        if (m_Pool->IsAlive(active[static_cast<std::size_t>(i)]))
            active[static_cast<std::size_t>(i)]->transform().SetSiblingIndex(n - 1 - i);
}

void UIFollowUpLabelManager::ActiveLabelsForceFollowUp() {
    if (!m_Pool) return;
    const std::vector<UIFollowUpLabel*>& active = m_Pool->ActiveList();
    for (std::size_t i = 0; i < active.size(); ++i)
        if (m_Pool->IsAlive(active[i])) active[i]->ForceFollowUp();
}

} // namespace convoy
