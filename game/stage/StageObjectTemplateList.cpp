/*
 * Turns a kind of stage row into its template in two steps: the kind's value is mapped to a name,
 * and the name's position in NAMES is the slot in the template list.
 */
#include "game/stage/StageObjectTemplateList.h"

namespace convoy {

namespace {

std::string_view NameOf(StageObjectTemplateList::StageObjectType::Value type) {
    using Value = StageObjectTemplateList::StageObjectType::Value;
    switch (type) {
    case Value::Panel_FireRate:
        return "Panel_FireRate";
    case Value::Panel_Distance:
        return "Panel_Distance";
    case Value::Panel_Triple:
        return "Panel_Triple";
    case Value::Gimmick_Drum_Tank:
        return "Gimmick_Drum_Tank";
    case Value::Item_Money:
        return "Item_Money";
    case Value::Panel_Tank:
        return "Panel_Tank";
    }
    // A value without an enumerator, such as one cast from a row's integer, falls out of the
    // switch to here; GetIndex turns the empty name into no index.
    return {};
}

} // namespace

std::optional<int> StageObjectTemplateList::StageObjectType::GetIndex(Value type) {
    const std::string_view name = NameOf(type);
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

bool StageObjectTemplateList::TryGetTemplate(StageObjectType::Value stageObjectType,
                                             const TemplateType*& stageObjectTemplate) const {
    stageObjectTemplate = nullptr;
    const std::optional<int> index = StageObjectType::GetIndex(stageObjectType);
    // The list's length is set by content, so it is checked too: Panel_Tank has index 5 and fails
    // on a list of five.
    if (!index || *index >= static_cast<int>(m_StageObjectTemplateList.size())) return false;
    stageObjectTemplate = &m_StageObjectTemplateList[static_cast<std::size_t>(*index)];
    return static_cast<bool>(*stageObjectTemplate);
}

} // namespace convoy
