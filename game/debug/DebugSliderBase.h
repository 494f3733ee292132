#pragma once
// A titled slider of the debug menu with a typed-entry field, bound to a value elsewhere
// through a getter and a setter. Subclasses fix the value type and how it is shown.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/debug/IDebugValueUpdatable.h"

namespace convoy {

template <class T>
class DebugSliderBase : public engine::Behaviour, public IDebugValueUpdatable {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // The shared part: stores the binding and subscribes to the widgets, before a subclass
    // sets the bounds (which may already move the value through the setter).
    virtual void Init(const std::string& title, Getter getter, Setter setter, T min, T max) {
        (void)min;
        (void)max;
        m_Title = title;
        m_Getter = std::move(getter);
        m_Setter = std::move(setter);
        if (engine::Slider* slider = m_Slider.Get()) slider->onValueChanged.Add(this, &DebugSliderBase::OnValueChanged);
        if (engine::InputField* field = m_InputField.Get()) field->onEndEdit.Add(this, &DebugSliderBase::OnEndEdit);
    }
    void UpdateValue(bool isForceUpdate) override = 0;
    virtual void OnValueChanged(float value) = 0;
    // Text that does not parse as a value is ignored.
    virtual void OnEndEdit(std::string text) = 0;

    engine::Slider* Slider() const { return m_Slider.Get(); }
    engine::InputField* InputField() const { return m_InputField.Get(); }
    const std::string& Title() const { return m_Title; }

    void OnDestroy() override {
        if (engine::Slider* slider = m_Slider.Get())
            slider->onValueChanged.Remove(this, &DebugSliderBase::OnValueChanged);
        if (engine::InputField* field = m_InputField.Get()) field->onEndEdit.Remove(this, &DebugSliderBase::OnEndEdit);
    }

    // Editor-set.
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::InputField> m_InputField;

protected:
    std::string m_Title;
    Getter m_Getter;
    Setter m_Setter;
};

} // namespace convoy
