/*
 * Copies the fade manager's progress to the canvas group each frame; without a manager or a group
 * the last state stays.
 */
#include "game/ui/ScreenFadeUI.h"

#include "game/ui/FadeManager.h"

namespace convoy {

void ScreenFadeUI::Awake() {
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    if (!group) return;
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(m_IsBlockTouch);
}

void ScreenFadeUI::Update() {
    engine::CanvasGroup* group = m_CanvasGroup.Get();
    FadeManager* fade = FadeManager::Instance();
    if (!group || !fade) return;
    const float progress = fade->Progress();
    group->SetAlpha(progress);
    // At progress 0 touches pass even when blocking is set.
    group->SetBlocksRaycasts(m_IsBlockTouch && progress > 0.0f);
}

} // namespace convoy
