#pragma once
// A one-line text entry. A press selects it and starts editing; typed text arrives through
// Input::inputString each frame ('\b' deletes the last character, '\n' ends the edit).
// Editing also ends when the selection moves elsewhere (a press outside), and then
// onEndEdit is raised with the text. onValueChanged follows every change of the text.
// The content type filters what may be typed (or set): IntegerNumber allows digits and a
// leading '-', DecimalNumber also one '.', Alphanumeric letters and digits.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return m_Text; }
    // Filtered by the content type and limit; raises onValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType type);
    // 0: no limit. Counted in characters (code points).
    int characterLimit = 0;

    Text* textComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Accepts(const std::string& current, char32_t c) const;
    std::string Filter(const std::string& text) const;
    void Set(const std::string& text, bool notify);
    void UpdateLabel();

    std::string m_Text;
    ContentType m_ContentType = ContentType::Standard;
    Ref<Text> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    bool m_Focused = false;
};

} // namespace engine
