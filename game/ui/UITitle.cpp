/*
 * Records the tap first, so a title without button or fader still reports it.
 */
#include "game/ui/UITitle.h"

namespace convoy {

void UITitle::OnClick() {
    m_IsClicked = true;
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(false);
    if (UICanvasGroupAlphaChanger* changer = CanvasGroupAlphaChanger()) changer->StartFade(0, 1);
}

} // namespace convoy
