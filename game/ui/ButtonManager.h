#pragma once
// Holds the one button that is pressed right now, so that only one button at a time
// reacts to presses (see ButtonController).
#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Ref.h"

namespace convoy {

class ButtonController;

class ButtonManager : public SingletonBehaviour<ButtonManager> {
public:
    // Null when no button is pressed (or the pressed one is gone).
    ButtonController* ActiveButton() const { return m_ActiveButton.Get(); }
    void SetActiveButton(ButtonController* button);

private:
    engine::Ref<ButtonController> m_ActiveButton;
};

} // namespace convoy
