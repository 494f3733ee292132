#pragma once
// The title screen: one tap starts the level. The tap locks the button and fades the
// screen out over a second; the game moves on once the fade is over.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UICanvasBase.h"

namespace convoy {

class UITitle : public UICanvasBase {
public:
    // Never cleared: each scene load brings a fresh title.
    bool IsClicked() const { return m_IsClicked; }
    // Bound in the scene to the button's click.
    void OnClick();

    engine::Button* Button() const { return m_Button.Get(); }
    // Editor-set.
    void SetButton(engine::Button* button) { m_Button = button; }

private:
    engine::Ref<engine::Button> m_Button;
    bool m_IsClicked = false;
};

} // namespace convoy
