/*
 * Plays a colour sequence on a panel by wiring a UIColorChanger's events to it. SetFade records
 * the direction and loads the matching asset, then StartFade runs it. The end of the sequence
 * returns the state to None, so SetFade is needed again before another StartFade.
 */
#include "game/ui/UIFade.h"

namespace convoy {

void UIFade::Awake() {
    SingletonBehaviour<UIFade>::Awake();
    Init();
}

void UIFade::Init() {
    if (engine::MaskableGraphic* panel = _maskableGraphic.Get()) panel->SetRaycastTarget(false);
    if (UIColorChanger* changer = _uiColorChanger.Get()) {
        changer->StartEvent.Add(this, &UIFade::ChangePanelColor);
        changer->UpdateEvent.Add(this, &UIFade::ChangePanelColor);
        changer->EndEvent.Add(this, &UIFade::ChangeEnd);
    }
}

void UIFade::OnDestroy() {
    if (UIColorChanger* changer = _uiColorChanger.Get()) {
        changer->StartEvent.Remove(this, &UIFade::ChangePanelColor);
        changer->UpdateEvent.Remove(this, &UIFade::ChangePanelColor);
        changer->EndEvent.Remove(this, &UIFade::ChangeEnd);
    }
}

void UIFade::ChangePanelColor(engine::Color32 color) {
    if (engine::MaskableGraphic* panel = _maskableGraphic.Get()) panel->SetColor(color);
}

void UIFade::ChangeEnd(engine::Color32) {
    // Raised before the state is cleared, so that listeners receive the fade that ended.
    EndEvent.Raise(_state);
    _state = FadeState::None;
}

// Loading an asset that has steps also resets the changer, whose StartEvent paints the panel in
// that asset's default colour before the fade starts.
void UIFade::SetFade(FadeState fadeState) {
    _state = fadeState;
    UIColorChanger* changer = _uiColorChanger.Get();
    if (!changer) return;
    if (fadeState == FadeState::Out)
        changer->SetColorInfo(_fadeOutColorInfo);
    else if (fadeState == FadeState::In)
        changer->SetColorInfo(_fadeInColorInfo);
}

void UIFade::StartFade() {
    if (_state == FadeState::None) return;
    if (UIColorChanger* changer = _uiColorChanger.Get()) {
        changer->ChangeStop();
        changer->ChangeStart();
    }
}

} // namespace convoy
