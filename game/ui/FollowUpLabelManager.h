#pragma once
// Hands out pooled world labels (FollowUpLabel) parented under one destination, each
// pitched towards the manager's look-at target. Users Init the label they get, switch its
// following on, refresh it when their values change and release it when done.
#include <memory>

#include "common/pool/SceneObjectPool.h"
#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/ui/FollowUpLabel.h"

namespace convoy {

class FollowUpLabelManager : public SingletonBehaviour<FollowUpLabelManager> {
public:
    using Pool = SceneObjectPool<FollowUpLabel>;
    static constexpr int POOL_MAX_SIZE = 2147483647;
    static constexpr int POOL_DEFAULT_CAPACITY = 0;

    void Awake() override;

    // False, with `label` null, while usage is not permitted or the pool gives nothing.
    bool TryGetLabel(FollowUpLabel*& label);
    // Back into the pool, deactivated; it stays under the destination.
    void Release(FollowUpLabel* target);
    // Handed-out labels, oldest first, take sibling indices from the last down, so that the
    // oldest draws on top.
    void ActiveLabelsSort();
    void ActiveLabelsForceUpdateValue();
    void ActiveLabelsForceFollowUp();
    void ActiveLabelsSetDisplay(bool isDisplay);

    // Null until the manager has woken.
    const Pool* GetPool() const { return m_Pool.get(); }

    // Editor-set.
    engine::Template<FollowUpLabel> m_FollowUpLabelTemplate;
    // Parent of handed-out labels.
    engine::Ref<engine::Transform> m_Destination;
    // What the labels pitch towards (the camera, usually).
    engine::Ref<engine::Transform> m_LookAtTarget;
    bool UsagePermission = true;

private:
    template <class F>
    void ForEachActive(F&& call);

    std::unique_ptr<Pool> m_Pool;
};

} // namespace convoy
