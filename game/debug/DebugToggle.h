#pragma once
// An on/off switch of the debug menu bound to a bool elsewhere through a getter and a
// setter; its image shows the state by tint.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/debug/IDebugValueUpdatable.h"

namespace convoy {

class DebugToggle : public engine::Behaviour, public IDebugValueUpdatable {
public:
    using Getter = std::function<bool()>;
    using Setter = std::function<void(bool)>;

    // Ends by passing the bound value once through the setter.
    void Init(const std::string& title, Getter getter, Setter setter);
    void UpdateValue(bool isForceUpdate) override;
    void OnValueChanged(bool value);

    engine::Toggle* Toggle() const { return m_Toggle.Get(); }

    void OnDestroy() override;

    // Editor-set.
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Image> m_Image;
    engine::Color m_OffColor{1, 1, 1, 1};
    engine::Color m_OnColor{1, 1, 1, 1};

private:
    Getter m_Getter;
    Setter m_Setter;
};

} // namespace convoy
