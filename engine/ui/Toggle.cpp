/*
 * Keeps an on/off value and shows it through the alpha of a graphic; setters and clicks all pass
 * through Set().
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    PlayEffect(true);
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    // Stored before the event, so listeners that read isOn() see the new value.
    m_IsOn = on;
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Raise(m_IsOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = m_Graphic.Get()) g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the graphic in line with the value at once, without a fade.
    PlayEffect(true);
}

} // namespace engine
