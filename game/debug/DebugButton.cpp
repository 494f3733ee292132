/*
 * Sets the label, stores the callback and listens to the button's click event from Init until
 * OnDestroy.
 */
#include "game/debug/DebugButton.h"

namespace convoy {

void DebugButton::Init(const std::string& title, std::function<void()> onClick) {
    if (engine::Text* text = m_Text.Get()) text->SetText(title);
    m_OnClick = std::move(onClick);
    if (engine::Button* button = m_Button.Get()) button->onClick.Add(this, &DebugButton::OnClick);
}

void DebugButton::OnClick() {
    // An empty callback is skipped, because calling an empty std::function throws.
    if (m_OnClick) m_OnClick();
}

void DebugButton::OnDestroy() {
    if (engine::Button* button = m_Button.Get()) button->onClick.Remove(this, &DebugButton::OnClick);
}

} // namespace convoy
