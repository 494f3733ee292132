/*
 * Holds the text of an entry field and turns each frame's typed input into edits while the field
 * has focus. Every change of the text goes through Set, which filters it, refreshes the label and
 * placeholder, then raises onValueChanged if asked to. Selection starts an edit; deselection,
 * disabling or a typed line end finishes it through DeactivateInputField, the one place that
 * raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0, i = 0;
    while (i < s.size()) {
        utf8::Next(s, i);
        ++n;
    }
    return n;
}
} // namespace

bool InputField::Accepts(const std::string& current, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (characterLimit > 0 && CodePoints(current) >= static_cast<std::size_t>(characterLimit)) return false;
    switch (m_ContentType) {
    case ContentType::Standard: return true;
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber:
        if (c >= '0' && c <= '9') return true;
        if (c == '-') return current.empty(); // only as the sign
        if (c == '.' && m_ContentType == ContentType::DecimalNumber) return current.find('.') == std::string::npos;
        return false;
    case ContentType::Alphanumeric:
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

// Each character is judged against what was kept before it, so under DecimalNumber "1.2.3" becomes
// "1.23".
std::string InputField::Filter(const std::string& text) const {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = utf8::Next(text, i);
        if (Accepts(out, c)) utf8::Append(out, c);
    }
    return out;
}

void InputField::Set(const std::string& text, bool notify) {
    std::string filtered = Filter(text);
    // Comparing after filtering means refused characters raise no event, and a handler that sets
    // the same text again does not loop.
    if (filtered == m_Text) return;
    m_Text = std::move(filtered);
    UpdateLabel();
    if (notify) onValueChanged.Raise(m_Text);
}

void InputField::SetText(const std::string& text) { Set(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Set(text, false); }

void InputField::SetContentType(ContentType type) {
    m_ContentType = type;
    // The text already held must meet the new type: "a1b2" becomes "12" under IntegerNumber.
    Set(m_Text, true);
}

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_Placeholder = placeholder;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = m_TextComponent.Get()) label->SetText(m_Text);
    if (Graphic* p = m_Placeholder.Get()) p->SetEnabled(m_Text.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_Focused = true;
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so a handler that ends the edit again does not raise it twice.
    m_Focused = false;
    onEndEdit.Raise(m_Text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!m_Focused) return;
    const std::string& typed = Input::inputString();
    std::string text = m_Text;
    bool submit = false;
    std::size_t i = 0;
    // Whatever follows a line end in the same frame is dropped: "ab\ncd" adds only "ab".
    while (i < typed.size() && !submit) {
        const char32_t c = utf8::Next(typed, i);
        if (c == '\b')
            utf8::PopBack(text);
        else if (c == '\n' || c == '\r')
            submit = true;
        else if (Accepts(text, c))
            utf8::Append(text, c);
    }
    // The frame's edits are applied in one call, so they raise one onValueChanged at most, and it
    // comes before onEndEdit.
    Set(text, true);
    if (submit) {
        DeactivateInputField();
        // An onEndEdit handler may have moved the selection already, so it is cleared only while
        // it is still on this field.
        if (EventSystem::currentSelectedGameObject() == &sceneObject()) EventSystem::SetSelectedGameObject(nullptr);
    }
}

} // namespace engine
