#pragma once
// The lose panel: its background runs a colour animation, its title animates, and the
// button that ends the level appears once the title animation is over. No sound.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvasBase.h"
#include "game/ui/UIMaskableGraphicColorChanger.h"
#include "game/ui/UIResultTitle.h"

namespace convoy {

class UILose : public UICanvasBase {
public:
    // Never cleared: each scene load brings a fresh panel.
    bool IsClicked() const { return m_IsClicked; }
    // Bound in the scene to the button's click.
    void OnClick();
    // Raised by the title when its animation is over.
    void ShowButton();

    UIMaskableGraphicColorChanger* Bg() const { return m_Bg.Get(); }
    UIResultTitle* UiTitle() const { return m_UiTitle.Get(); }
    engine::Button* Button() const { return m_Button.Get(); }
    // Editor-set, before the panel wakes.
    void SetBg(UIMaskableGraphicColorChanger* bg) { m_Bg = bg; }
    void SetUiTitle(UIResultTitle* title) { m_UiTitle = title; }
    void SetButton(engine::Button* button) { m_Button = button; }

    // Resets the title, listens for its end and hides the button.
    void Awake() override;
    void OnDestroy() override;

protected:
    void DoShow() override;

private:
    engine::Ref<UIMaskableGraphicColorChanger> m_Bg;
    engine::Ref<UIResultTitle> m_UiTitle;
    engine::Ref<engine::Button> m_Button;
    bool m_IsClicked = false;
};

} // namespace convoy
