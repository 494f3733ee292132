#pragma once
// Hands out pooled canvas labels (UIFollowUpLabel) parented under one UI object, each told
// which camera sees its target and which canvas it is drawn on.
#include <memory>

#include "common/pool/SceneObjectPool.h"
#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UIFollowUpLabel.h"

namespace convoy {

class UIFollowUpLabelManager : public SingletonBehaviour<UIFollowUpLabelManager> {
public:
    using Pool = SceneObjectPool<UIFollowUpLabel>;
    static constexpr int POOL_MAX_SIZE = 2147483647;
    static constexpr int POOL_DEFAULT_CAPACITY = 0;

    void Awake() override;

    // False, with `label` null, while usage is not permitted or the pool gives nothing.
    bool TryGetLabel(UIFollowUpLabel*& label);
    // Back into the pool, deactivated; it stays under the parent.
    void Release(UIFollowUpLabel* target);
    // Handed-out labels, oldest first, take sibling indices from the last down, so that the
    // oldest draws on top.
    void ActiveLabelsSort();
    void ActiveLabelsForceFollowUp();

    const Pool* GetPool() const { return m_Pool.get(); }

    // Editor-set.
    engine::Template<UIFollowUpLabel> m_UiFollowUpLabelTemplate;
    // Parent of handed-out labels.
    engine::Ref<engine::Transform> m_target;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Canvas> m_Canvas;
    bool UsagePermission = true;

private:
    std::unique_ptr<Pool> m_Pool;
};

} // namespace convoy
