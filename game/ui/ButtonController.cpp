#include "game/ui/ButtonController.h"

namespace convoy {

void ButtonController::Awake() {
    m_ButtonManager = ButtonManager::Instance();
}

bool ButtonController::IsActiveButton() const {
    const ButtonManager* manager = m_ButtonManager.Get();
    return !manager || manager->ActiveButton() == this;
}

void ButtonController::OnPointerDown(engine::PointerEventData&) {
    if (!IsButtonEnable()) return;
    // Counted before the slot is checked, so the release of a refused press has something to take
    // off.
    ++m_TouchCount;
    if (ButtonManager* manager = m_ButtonManager.Get()) {
        if (manager->ActiveButton()) return; // this one or another: held already
        manager->SetActiveButton(this);
    }
    if (m_TouchCount > 1) return;
    if (OnPointerDownAction) OnPointerDownAction();
}

void ButtonController::OnPointerExit(engine::PointerEventData&) {
    Release(OnPointerExitAction);
}

void ButtonController::OnPointerClick(engine::PointerEventData&) {
    Release(OnPointerClickAction);
}

void ButtonController::Release(const std::function<void()>& action) {
    if (!IsButtonEnable()) return;
    // A pointer passing over without a press, or a click after the exit already released it, ends
    // here.
    if (m_TouchCount <= 0) return;
    --m_TouchCount;
    if (!IsActiveButton() || m_TouchCount > 0) return;
    // The count is already zero, so a callback that turns this button off does not release it
    // twice.
    if (action) action();
    if (ButtonManager* manager = m_ButtonManager.Get()) manager->SetActiveButton(nullptr);
}

void ButtonController::ReleaseAll() {
    // Every finger at once: a disabled button never hears their releases, so one left
    // counted would keep it the manager's pressed button for good.
    if (!IsButtonEnable() || m_TouchCount <= 0) return;
    m_TouchCount = 1;
    Release(OnPointerExitAction);
    m_TouchCount = 0;
}

void ButtonController::SetEnableButton(bool enable) {
    // Released while still enabled: once off, the handlers ignore everything.
    if (!enable) ReleaseAll();
    m_EnableButton = enable;
}

void ButtonController::OnDisable() {
    ReleaseAll();
}

} // namespace convoy
