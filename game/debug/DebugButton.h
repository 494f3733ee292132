#pragma once
// A titled button of the debug menu that runs one callback per click.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace convoy {

class DebugButton : public engine::Behaviour {
public:
    void Init(const std::string& title, std::function<void()> onClick);
    void OnClick();

    engine::Button* Button() const { return m_Button.Get(); }

    void OnDestroy() override;

    // Editor-set.
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Button> m_Button;

private:
    std::function<void()> m_OnClick;
};

} // namespace convoy
