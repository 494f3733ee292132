/*
 * Runs the win panel from its title's end event. Awake hides the button, showing starts title,
 * effects and sound together, and the event brings the button back for the click.
 */
#include "game/ui/UIWin.h"

#include "engine/scene/SceneObject.h"
#include "game/audio/AudioManager.h"

namespace convoy {

void UIWin::Awake() {
    if (UIResultTitle* title = m_UiTitle.Get()) {
        title->Init();
        title->EndEvent.Add(this, &UIWin::ShowButton);
    }
    if (engine::Button* button = m_Button.Get()) button->sceneObject().SetActive(false);
}

void UIWin::OnDestroy() {
    // Pairs with the Add in Awake, so the event keeps no handler of a destroyed panel.
    if (UIResultTitle* title = m_UiTitle.Get()) title->EndEvent.Remove(this, &UIWin::ShowButton);
}

void UIWin::ShowButton() {
    if (engine::Button* button = m_Button.Get()) button->sceneObject().SetActive(true);
}

void UIWin::OnClick() {
    // Null entries are skipped, as the list is set in the editor.
    for (const auto& player : m_ParticlePlayerList)
        if (player) player->Stop();
    m_IsClicked = true;
    if (engine::Button* button = m_Button.Get()) button->SetInteractable(false);
    if (UICanvasGroupAlphaChanger* changer = CanvasGroupAlphaChanger()) changer->StartFade(0, 1);
}

void UIWin::DoShow() {
    if (UIResultTitle* title = m_UiTitle.Get()) title->Show();
    for (const auto& player : m_ParticlePlayerList)
        if (player) player->Play();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySE(SEParam::SEType::Win);
}

} // namespace convoy
