/*
 * Ties a whole-number setting to a slider that works in floats. Values are cast to float on the
 * way in and back to int on the way out, and each slider change refreshes the label and calls the
 * setter.
 */
#include "game/debug/DebugIntSlider.h"

#include "engine/core/StringFormat.h"
#include "game/debug/DebugValueParse.h"

namespace convoy {

void DebugIntSlider::Init(const std::string& title, Getter getter, Setter setter, int min, int max) {
    DebugSliderBase::Init(title, std::move(getter), std::move(setter), min, max);
    if (engine::Slider* slider = m_Slider.Get()) {
        slider->SetWholeNumbers(true);
        // A float holds whole numbers exactly up to 16,777,216 in magnitude, so bounds within that
        // range survive the cast.
        slider->SetMinValue(static_cast<float>(min));
        slider->SetMaxValue(static_cast<float>(max));
    }
    UpdateValue(true);
}

void DebugIntSlider::UpdateValue(bool isForceUpdate) {
    engine::Slider* slider = m_Slider.Get();
    if (!slider) return;
    // Compared as ints, so a getter value of 3 matches a slider at 3.0 and raises no change event.
    const int current = static_cast<int>(slider->value());
    const int value = m_Getter ? m_Getter() : current;
    if (value != current)
        slider->SetValue(static_cast<float>(value)); // raises onValueChanged, which runs OnValueChanged
    else if (isForceUpdate)
        OnValueChanged(static_cast<float>(value));
}

void DebugIntSlider::OnValueChanged(float value) {
    const int whole = static_cast<int>(value);
    if (engine::Text* text = m_Text.Get()) text->SetText(engine::Format("{0}: {1}", m_Title, whole));
    if (m_Setter) m_Setter(whole);
}

void DebugIntSlider::OnEndEdit(std::string text) {
    int value = 0;
    // Text that does not parse leaves the slider and the setting as they were.
    if (!DebugValueParse::TryParseInt(text, value)) return;
    if (engine::Slider* slider = m_Slider.Get()) slider->SetValue(static_cast<float>(value));
}

} // namespace convoy
