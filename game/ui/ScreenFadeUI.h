#pragma once
// The full-screen cover: shows the fade progress as its canvas group's alpha and, when set
// to, swallows touches while it covers anything at all.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

namespace convoy {

class ScreenFadeUI : public engine::Behaviour {
public:
    // Editor-set.
    void SetCanvasGroup(engine::CanvasGroup* group) { m_CanvasGroup = group; }
    void SetIsBlockTouch(bool on) { m_IsBlockTouch = on; }

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;
    bool m_IsBlockTouch = false;
};

} // namespace convoy
