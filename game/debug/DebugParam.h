#pragma once
// The debug menu's element templates, one per UI type, indexed by the type's value. Each
// template's root carries the component its type names.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace convoy {

class DebugParam {
public:
    enum class UIType {
        None = 0, // its slot is not used
        Space = 1,
        Button = 2,
        Toggle = 3,
        IntSlider = 4,
        FloatSlider = 5,
        HorizontalLayoutGroup = 6,
        VerticalLayoutGroup = 7,
        GridLayoutGroup = 8,
    };

    class UIData {
    public:
        UIData() = default;
        explicit UIData(engine::Template<engine::Component> templateObject) : m_Template(std::move(templateObject)) {}

        const engine::Template<engine::Component>& Template() const { return m_Template; }

    private:
        engine::Template<engine::Component> m_Template;
    };

    const std::vector<UIData>& UIDatas() const { return m_UIDatas; }
    void SetUIDatas(std::vector<UIData> uiDatas) { m_UIDatas = std::move(uiDatas); }

    // The entry of a type, or null (logged as an error) for a type outside the table.
    const UIData* GetUIData(UIType key) const;

private:
    std::vector<UIData> m_UIDatas;
};

// The type's name, or its number for a value the enum does not define.
std::string ToString(DebugParam::UIType type);

} // namespace convoy
