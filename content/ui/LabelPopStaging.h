#pragma once
// The staging of labels and pop-ups: a quick scale punch of the label, then, when it has a
// canvas group to fade, a hold and a fade-out. Revert puts scale and alpha back.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/flow/StagingBase.h"

namespace convoy::content {

class LabelPopStaging : public StagingBase {
public:
    void StartStaging() override;
    void Revert() override;
    void Update() override;

    float TotalSeconds() const;

    // Editor-set.
    engine::Ref<engine::Transform> m_Target;
    // Without it, the staging ends with the punch.
    engine::Ref<engine::CanvasGroup> m_FadeGroup;
    float m_PunchScale = 1.3f;
    float m_PunchSeconds = 0.15f;
    float m_HoldSeconds = 0.0f;
    float m_FadeSeconds = 0.0f;

private:
    void Apply(float scale, float alpha);

    float m_Elapsed = 0.0f;
};

} // namespace convoy::content
