/*
 * Polls the application's pause state once on Awake and then in each LateUpdate, and sets the
 * overlay's alpha, raycast blocking and resume hint from it.
 */
#include "content/ui/PauseOverlay.h"

#include "engine/core/AppPause.h"
#include "engine/input/Input.h"

namespace convoy::content {

bool PauseOverlay::IsShown() const {
    const engine::CanvasGroup* group = m_Group.Get();
    return group && group->alpha() > 0.0f;
}

void PauseOverlay::Awake() {
    Show();
}

void PauseOverlay::LateUpdate() {
    Show();
}

void PauseOverlay::Show() {
    using State = engine::AppPause::State;
    const State state = engine::AppPause::state();
    const bool shown = state != State::Running;
    // The touch that resumed went to the overlay; it stays the overlay's until lifted.
    if (shown)
        m_HoldingTouch = true;
    else if (engine::Input::touchCount() == 0)
        m_HoldingTouch = false;
    if (engine::CanvasGroup* group = m_Group.Get()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        // Blocking can outlast visibility: if play is running again with the finger still down,
        // alpha is already 0, yet raycasts stay blocked until the touch count reaches 0.
        group->SetBlocksRaycasts(shown || m_HoldingTouch);
    }
    if (engine::SceneObject* hint = m_ResumeHint.Get()) {
        const bool waiting = state == State::WaitingForTouch;
        if (hint->activeSelf() != waiting) hint->SetActive(waiting);
    }
}

} // namespace convoy::content
