/*
 * Lends out pooled labels and runs bulk operations over the ones currently lent. Awake builds the
 * pool, and until then requests fail and the other operations do nothing. TryGetLabel aims,
 * parents and activates a label, Release returns and deactivates it, and the ActiveLabels methods
 * reach the live ones through ForEachActive.
 */
#include "game/ui/FollowUpLabelManager.h"

namespace convoy {

void FollowUpLabelManager::Awake() {
    SingletonBehaviour::Awake();
    m_Pool = std::make_unique<Pool>(m_FollowUpLabelTemplate, POOL_MAX_SIZE, POOL_DEFAULT_CAPACITY);
}

bool FollowUpLabelManager::TryGetLabel(FollowUpLabel*& label) {
    label = nullptr;
    if (!UsagePermission || !m_Pool) return false;
    FollowUpLabel* instance = m_Pool->GetInstance();
    if (!instance) return false;
    instance->SetLookAtTarget(m_LookAtTarget.Get());
    instance->transform().SetParent(m_Destination.Get(), false);
    // Activated last, once the look-at target and parent are in place.
    instance->sceneObject().SetActive(true);
    label = instance;
    return true;
}

void FollowUpLabelManager::Release(FollowUpLabel* target) {
    if (!target || !m_Pool) return;
    m_Pool->Release(target);
    // Checked after the pool has taken the label back, because a destroyed one must not be
    // touched.
    if (m_Pool->IsAlive(target)) target->sceneObject().SetActive(false);
}

template <class F>
void FollowUpLabelManager::ForEachActive(F&& call) {
    if (!m_Pool) return;
    // A user may destroy a label it holds; such an entry is skipped, never touched.
    const std::vector<FollowUpLabel*>& active = m_Pool->ActiveList();
    // Skipped entries still count in the index and the size passed on.
    for (std::size_t i = 0; i < active.size(); ++i)
        if (m_Pool->IsAlive(active[i])) call(*active[i], i, active.size());
}

void FollowUpLabelManager::ActiveLabelsSort() {
    ForEachActive([](FollowUpLabel& label, std::size_t i, std::size_t n) {
        // With three labels the oldest gets 2, the next 1 and the newest 0.
        label.transform().SetSiblingIndex(static_cast<int>(n - 1 - i));
    });
}

void FollowUpLabelManager::ActiveLabelsForceUpdateValue() {
    ForEachActive([](FollowUpLabel& label, std::size_t, std::size_t) { label.UpdateValue(); });
}

void FollowUpLabelManager::ActiveLabelsForceFollowUp() {
    ForEachActive([](FollowUpLabel& label, std::size_t, std::size_t) { label.ForceFollowUp(); });
}

void FollowUpLabelManager::ActiveLabelsSetDisplay(bool isDisplay) {
    ForEachActive([isDisplay](FollowUpLabel& label, std::size_t, std::size_t) { label.SetDisplay(isDisplay); });
}

} // namespace convoy
