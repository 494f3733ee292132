#pragma once
// The debug menu's builder, immediate style: open layout groups, add spaces, buttons,
// toggles and sliders into the innermost open group, close groups again. Every element is
// an instance of the template its UI type names in the DebugParam table.
#include <functional>
#include <memory>
#include <string>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/debug/DebugButton.h"
#include "game/debug/DebugFloatSlider.h"
#include "game/debug/DebugIntSlider.h"
#include "game/debug/DebugParam.h"
#include "game/debug/DebugToggle.h"

namespace convoy {

class DebugMenu : public SingletonBehaviour<DebugMenu> {
public:
    // The singleton step, then the builder starts at the top.
    void Awake() override;

    // Opens or closes the background panel, which catches touches exactly while open.
    // Returns whether the menu is open now.
    bool ToggleOpen();

    // A new element of `type` under the current parent, or null (logged) when the table has
    // no template for it.
    template <class T>
    T* CreateUI(DebugParam::UIType type);

    engine::LayoutElement* AddSpace();
    DebugButton* AddButton(const std::string& title, std::function<void()> onClick);
    DebugToggle* AddToggle(const std::string& title, DebugToggle::Getter getter, DebugToggle::Setter setter);
    DebugIntSlider* AddIntSlider(const std::string& title, DebugIntSlider::Getter getter,
                                 DebugIntSlider::Setter setter, int min, int max);
    DebugFloatSlider* AddFloatSlider(const std::string& title, DebugFloatSlider::Getter getter,
                                     DebugFloatSlider::Setter setter, float min, float max);
    // Each makes the new group the current parent.
    engine::HorizontalLayoutGroup* BeginHorizontalLayoutGroup();
    engine::VerticalLayoutGroup* BeginVerticalLayoutGroup();
    engine::GridLayoutGroup* BeginGridLayoutGroup();
    // Back to the parent of the current group; at the top it only logs a warning.
    void EndLayoutGroup();

    bool IsOpen() const { return m_IsOpen; }
    engine::Transform* CurrParent() const { return m_CurrParent.Get(); }

    // Editor-set.
    std::shared_ptr<const DebugParam> m_DebugParam;
    engine::Ref<engine::CanvasGroup> m_BgCanvasGroup;
    engine::Ref<engine::Transform> m_TopTransform;

private:
    template <class G>
    G* BeginLayoutGroup(DebugParam::UIType type);

    bool m_IsOpen = false;
    engine::Ref<engine::Transform> m_CurrParent;
};

template <class T>
T* DebugMenu::CreateUI(DebugParam::UIType type) {
    if (!m_DebugParam) return nullptr;
    const DebugParam::UIData* data = m_DebugParam->GetUIData(type);
    if (!data) return nullptr;
    engine::Component* root = engine::Instantiate(data->Template(), m_CurrParent.Get());
    return root ? root->sceneObject().GetComponent<T>() : nullptr;
}

template <class G>
G* DebugMenu::BeginLayoutGroup(DebugParam::UIType type) {
    G* group = CreateUI<G>(type);
    if (group) m_CurrParent = &group->transform();
    return group;
}

} // namespace convoy
