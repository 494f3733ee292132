#pragma once
// The "Paused" overlay: shown while the game is away (its window in the background, its page
// hidden) and after its return until the first touch, which it asks for. It swallows taps
// while shown and keeps the resuming touch to itself until it is lifted, so that touch never
// presses a button under it; play itself takes the touch (a held finger drives on).
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace convoy::content {

class PauseOverlay : public engine::Behaviour {
public:
    // Editor-set: the overlay's group, and the "tap to resume" line shown once the game is back.
    void SetGroup(engine::CanvasGroup* group) { m_Group = group; }
    void SetResumeHint(engine::SceneObject* hint) { m_ResumeHint = hint; }

    bool IsShown() const;

    void Awake() override;
    void LateUpdate() override;

private:
    void Show();

    engine::Ref<engine::CanvasGroup> m_Group;
    engine::Ref<engine::SceneObject> m_ResumeHint;
    bool m_HoldingTouch = false;
};

// The overlay on its own canvas above everything else.
PauseOverlay& BuildPauseOverlay(engine::Transform* parent);

} // namespace convoy::content
