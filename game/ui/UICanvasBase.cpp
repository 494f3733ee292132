/*
 * Shows or hides a screen by setting alpha and touch blocking together, then calls the subclass
 * hook, which runs even without an alpha changer.
 */
#include "game/ui/UICanvasBase.h"

namespace convoy {

void UICanvasBase::Show() {
    if (UICanvasGroupAlphaChanger* changer = _canvasGroupAlphaChanger.Get()) {
        changer->SetAlpha(1);
        if (engine::CanvasGroup* group = changer->CanvasGroup()) group->SetBlocksRaycasts(true);
    }
    DoShow();
}

void UICanvasBase::Hide() {
    if (UICanvasGroupAlphaChanger* changer = _canvasGroupAlphaChanger.Get()) {
        changer->SetAlpha(0);
        if (engine::CanvasGroup* group = changer->CanvasGroup()) group->SetBlocksRaycasts(false);
    }
    DoHide();
}

bool UICanvasBase::IsWaiting() const {
    const UICanvasGroupAlphaChanger* changer = _canvasGroupAlphaChanger.Get();
    // Without a changer there is no fade to wait for.
    return changer && changer->IsFading();
}

} // namespace convoy
