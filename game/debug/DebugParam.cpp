/*
 * Looks up a debug UI template by using the type's value as an index into the table, and turns
 * types into text for the error log.
 */
#include "game/debug/DebugParam.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

namespace convoy {

const DebugParam::UIData* DebugParam::GetUIData(UIType key) const {
    const int index = static_cast<int>(key);
    // With nine entries, 8 is the last valid index; an empty table rejects every type. None passes
    // this check like any other index. The pointer leads into the vector, so it must not be kept
    // across SetUIDatas.
    if (index >= 0 && index < static_cast<int>(m_UIDatas.size())) return &m_UIDatas[static_cast<std::size_t>(index)];
    engine::Log::Error(engine::Format("無効な番号です。UIType[{0}]", ToString(key)));
    return nullptr;
}

std::string ToString(DebugParam::UIType type) {
    switch (type) {
    case DebugParam::UIType::None: return "None";
    case DebugParam::UIType::Space: return "Space";
    case DebugParam::UIType::Button: return "Button";
    case DebugParam::UIType::Toggle: return "Toggle";
    case DebugParam::UIType::IntSlider: return "IntSlider";
    case DebugParam::UIType::FloatSlider: return "FloatSlider";
    case DebugParam::UIType::HorizontalLayoutGroup: return "HorizontalLayoutGroup";
    case DebugParam::UIType::VerticalLayoutGroup: return "VerticalLayoutGroup";
    case DebugParam::UIType::GridLayoutGroup: return "GridLayoutGroup";
    }
    // A value outside the enum, such as 12, comes out as "12", so the error log can still show it.
    return std::to_string(static_cast<int>(type));
}

} // namespace convoy
