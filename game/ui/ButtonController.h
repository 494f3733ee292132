#pragma once
// Press, leave and release callbacks for a button, with one press at a time across all
// buttons: a press on a second button while another is held is counted on it, but runs
// none of its callbacks, and its release does not free the other button.
//
// Each handler does nothing unless both EnableButton and the editor's interface switch are
// on. Turning EnableButton off, or disabling the behaviour, first releases every finger on
// the button as a pointer exit would, so the manager is never left holding a button that
// cannot let go.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "game/ui/ButtonManager.h"

namespace convoy {

class ButtonController : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
public:
    // The button became the pressed button.
    std::function<void()> OnPointerDownAction;
    // The press left the button.
    std::function<void()> OnPointerExitAction;
    // The press was released on the button.
    std::function<void()> OnPointerClickAction;

    bool IsButtonEnable() const { return m_EnableButton && m_EnableInterface; }
    bool EnableButton() const { return m_EnableButton; }
    void SetEnableButton(bool enable);
    // Editor-set: the button takes part in input.
    void SetEnableInterface(bool enable) { m_EnableInterface = enable; }
    // Presses on this button not yet released.
    int TouchCount() const { return m_TouchCount; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Looks up the manager.
    void Awake() override;
    void OnDisable() override;

private:
    // The exit and click steps differ only in the callback they run.
    void Release(const std::function<void()>& action);
    void ReleaseAll();
    // This is the manager's pressed button (always, without a manager).
    bool IsActiveButton() const;

    bool m_EnableInterface = true;
    bool m_EnableButton = true;
    int m_TouchCount = 0;
    engine::Ref<ButtonManager> m_ButtonManager;
};

} // namespace convoy
