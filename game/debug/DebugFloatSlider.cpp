/*
 * Ties a slider to a getter and a setter. UpdateValue pulls the getter's value into the slider,
 * and typed text goes to the slider too; the resulting change event refreshes the label and calls
 * the setter.
 */
#include "game/debug/DebugFloatSlider.h"

#include "engine/core/StringFormat.h"
#include "game/debug/DebugValueParse.h"

namespace convoy {

void DebugFloatSlider::Init(const std::string& title, Getter getter, Setter setter, float min, float max) {
    DebugSliderBase::Init(title, std::move(getter), std::move(setter), min, max);
    if (engine::Slider* slider = m_Slider.Get()) {
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
    }
    // Forced, so the label gets its text even when the slider already holds the getter's value.
    UpdateValue(true);
}

void DebugFloatSlider::UpdateValue(bool isForceUpdate) {
    engine::Slider* slider = m_Slider.Get();
    if (!slider) return;
    const float current = slider->value();
    // Without a getter the slider's own value is used, so only a forced update has an effect.
    const float value = m_Getter ? m_Getter() : current;
    if (value != current)
        slider->SetValue(value); // raises onValueChanged, which runs OnValueChanged
    else if (isForceUpdate)
        OnValueChanged(value);
}

void DebugFloatSlider::OnValueChanged(float value) {
    if (engine::Text* text = m_Text.Get()) text->SetText(engine::Format("{0}: {1}", m_Title, value));
    if (m_Setter) m_Setter(value);
}

void DebugFloatSlider::OnEndEdit(std::string text) {
    float value = 0;
    if (!DebugValueParse::TryParseFloat(text, value)) return;
    if (engine::Slider* slider = m_Slider.Get()) slider->SetValue(value);
}

} // namespace convoy
