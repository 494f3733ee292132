#pragma once
// Base of the full-screen screens (title, in-game, the result panels). A screen is shown
// or hidden at once through its canvas group's alpha; fades after a tap go through the
// same alpha fader, and the game state machine waits on it through IsWaiting.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/ui/UICanvasGroupAlphaChanger.h"

namespace convoy {

class UICanvasBase : public engine::Behaviour {
public:
    // Alpha 1 at once, touches caught, then DoShow.
    void Show();
    // Alpha 0 at once, touches pass through, then DoHide. A running fade stops on the
    // fader's next frame.
    void Hide();
    // The screen's alpha fade is still running.
    bool IsWaiting() const;

    UICanvasGroupAlphaChanger* CanvasGroupAlphaChanger() const { return _canvasGroupAlphaChanger.Get(); }
    // Editor-set.
    void SetCanvasGroupAlphaChanger(UICanvasGroupAlphaChanger* changer) { _canvasGroupAlphaChanger = changer; }

protected:
    virtual void DoShow() {}
    virtual void DoHide() {}

private:
    engine::Ref<UICanvasGroupAlphaChanger> _canvasGroupAlphaChanger;
};

} // namespace convoy
