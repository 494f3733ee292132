/*
 * Keeps a toggle widget and a bound bool equal in both directions: UpdateValue pulls the value
 * from the getter into the widget, and OnValueChanged tints the image and pushes the value to the
 * setter.
 */
#include "game/debug/DebugToggle.h"

namespace convoy {

void DebugToggle::Init(const std::string& title, Getter getter, Setter setter) {
    if (engine::Text* text = m_Text.Get()) text->SetText(title);
    m_Getter = std::move(getter);
    m_Setter = std::move(setter);
    // Subscribed before the first update, so that a change made by SetIsOn there already reaches
    // the tint and the setter.
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->onValueChanged.Add(this, &DebugToggle::OnValueChanged);
    UpdateValue(true);
}

void DebugToggle::UpdateValue(bool isForceUpdate) {
    engine::Toggle* toggle = m_Toggle.Get();
    if (!toggle) return;
    // Without a getter the widget's own state counts as the value.
    const bool value = m_Getter ? m_Getter() : toggle->isOn();
    if (value != toggle->isOn())
        toggle->SetIsOn(value); // raises onValueChanged, which runs OnValueChanged
    else if (isForceUpdate)
        OnValueChanged(value);
}

void DebugToggle::OnValueChanged(bool value) {
    if (engine::Image* image = m_Image.Get()) image->SetColor(value ? m_OnColor : m_OffColor);
    if (m_Setter) m_Setter(value);
}

void DebugToggle::OnDestroy() {
    if (engine::Toggle* toggle = m_Toggle.Get()) toggle->onValueChanged.Remove(this, &DebugToggle::OnValueChanged);
}

} // namespace convoy
