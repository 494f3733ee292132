/*
 * Runs the lose panel from its title animation to the player's click. DoShow restarts the
 * background colour and the title, the title's EndEvent reveals the button that Awake hid, and
 * OnClick records the click and starts the fade.
 */
#include "game/ui/UILose.h"

#include "engine/scene/SceneObject.h"

namespace convoy {

void UILose::Awake() {
    if (UIResultTitle* title = m_UiTitle.Get()) {
        title->Init();
        title->EndEvent.Add(this, &UILose::ShowButton);
    }
    if (engine::Button* button = m_Button.Get()) button->sceneObject().SetActive(false);
}

// Pairs with the Add in Awake, so the title holds no handler to a destroyed panel.
void UILose::OnDestroy() {
    if (UIResultTitle* title = m_UiTitle.Get()) title->EndEvent.Remove(this, &UILose::ShowButton);
}

void UILose::ShowButton() {
    if (engine::Button* button = m_Button.Get()) button->sceneObject().SetActive(true);
}

void UILose::OnClick() {
    m_IsClicked = true;
    // Blocks a second click while the fade runs.
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(false);
    if (UICanvasGroupAlphaChanger* changer = CanvasGroupAlphaChanger()) changer->StartFade(0, 1);
}

void UILose::DoShow() {
    if (UIMaskableGraphicColorChanger* bg = m_Bg.Get()) {
        bg->ChangeStop();
        bg->DefaultColorReset();
        bg->ChangeStart();
    }
    if (UIResultTitle* title = m_UiTitle.Get()) title->Show();
}

} // namespace convoy
