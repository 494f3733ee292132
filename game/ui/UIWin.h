#pragma once
// The win panel: its title animates, celebration effects and the win sound play, and the
// button that ends the level appears once the title animation is over.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/effect/ParticlePlayer.h"
#include "game/ui/UICanvasBase.h"
#include "game/ui/UIResultTitle.h"

namespace convoy {

class UIWin : public UICanvasBase {
public:
    // Never cleared: each scene load brings a fresh panel.
    bool IsClicked() const { return m_IsClicked; }
    // Bound in the scene to the button's click.
    void OnClick();
    // Raised by the title when its animation is over.
    void ShowButton();

    UIResultTitle* UiTitle() const { return m_UiTitle.Get(); }
    engine::Button* Button() const { return m_Button.Get(); }
    // Editor-set, before the panel wakes.
    void SetUiTitle(UIResultTitle* title) { m_UiTitle = title; }
    void SetButton(engine::Button* button) { m_Button = button; }
    void SetParticlePlayerList(std::vector<engine::Ref<ParticlePlayer>> list) { m_ParticlePlayerList = std::move(list); }

    // Resets the title, listens for its end and hides the button.
    void Awake() override;
    void OnDestroy() override;

protected:
    void DoShow() override;

private:
    engine::Ref<UIResultTitle> m_UiTitle;
    engine::Ref<engine::Button> m_Button;
    std::vector<engine::Ref<ParticlePlayer>> m_ParticlePlayerList;
    bool m_IsClicked = false;
};

} // namespace convoy
