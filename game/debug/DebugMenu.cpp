/*
 * Builds the debug menu from templates. New elements go under the current parent, the state that
 * makes the calls nest: a Begin call moves it down into the new group and EndLayoutGroup moves it
 * up again. Awake sets it to the top, so it has to run before elements are added.
 */
#include "game/debug/DebugMenu.h"

#include "engine/core/Log.h"

namespace convoy {

void DebugMenu::Awake() {
    SingletonBehaviour::Awake();
    m_CurrParent = m_TopTransform;
}

bool DebugMenu::ToggleOpen() {
    m_IsOpen = !m_IsOpen;
    // The panel is hidden by alpha and raycast blocking alone. The open flag flips even when no
    // background is set.
    if (engine::CanvasGroup* background = m_BgCanvasGroup.Get()) {
        background->SetAlpha(m_IsOpen ? 1.0f : 0.0f);
        background->SetBlocksRaycasts(m_IsOpen);
    }
    return m_IsOpen;
}

engine::LayoutElement* DebugMenu::AddSpace() { return CreateUI<engine::LayoutElement>(DebugParam::UIType::Space); }

DebugButton* DebugMenu::AddButton(const std::string& title, std::function<void()> onClick) {
    DebugButton* button = CreateUI<DebugButton>(DebugParam::UIType::Button);
    // Creation can give null; Init is then skipped, the callback is dropped and the caller
    // receives the null.
    if (button) button->Init(title, std::move(onClick));
    return button;
}

DebugToggle* DebugMenu::AddToggle(const std::string& title, DebugToggle::Getter getter, DebugToggle::Setter setter) {
    DebugToggle* toggle = CreateUI<DebugToggle>(DebugParam::UIType::Toggle);
    if (toggle) toggle->Init(title, std::move(getter), std::move(setter));
    return toggle;
}

DebugIntSlider* DebugMenu::AddIntSlider(const std::string& title, DebugIntSlider::Getter getter,
                                        DebugIntSlider::Setter setter, int min, int max) {
    DebugIntSlider* slider = CreateUI<DebugIntSlider>(DebugParam::UIType::IntSlider);
    if (slider) slider->Init(title, std::move(getter), std::move(setter), min, max);
    return slider;
}

DebugFloatSlider* DebugMenu::AddFloatSlider(const std::string& title, DebugFloatSlider::Getter getter,
                                            DebugFloatSlider::Setter setter, float min, float max) {
    DebugFloatSlider* slider = CreateUI<DebugFloatSlider>(DebugParam::UIType::FloatSlider);
    if (slider) slider->Init(title, std::move(getter), std::move(setter), min, max);
    return slider;
}

// If the group cannot be created, the current parent stays where it was. EndLayoutGroup belongs
// only to a Begin call that returned a group; otherwise it closes the enclosing one.
engine::HorizontalLayoutGroup* DebugMenu::BeginHorizontalLayoutGroup() {
    return BeginLayoutGroup<engine::HorizontalLayoutGroup>(DebugParam::UIType::HorizontalLayoutGroup);
}

engine::VerticalLayoutGroup* DebugMenu::BeginVerticalLayoutGroup() {
    return BeginLayoutGroup<engine::VerticalLayoutGroup>(DebugParam::UIType::VerticalLayoutGroup);
}

engine::GridLayoutGroup* DebugMenu::BeginGridLayoutGroup() {
    return BeginLayoutGroup<engine::GridLayoutGroup>(DebugParam::UIType::GridLayoutGroup);
}

void DebugMenu::EndLayoutGroup() {
    // Stops the climb from leaving the menu. With a horizontal group inside a vertical one, two
    // calls return to the top and a third logs that there is no higher level.
    if (m_CurrParent == m_TopTransform) {
        engine::Log::Warning("これ以上階層を上がれません.");
        return;
    }
    engine::Transform* current = m_CurrParent.Get();
    m_CurrParent = current ? current->parent() : nullptr;
}

} // namespace convoy
