/*
 * Finds a rider's template by way of its kind's name: the name's position in NAMES is the slot in
 * the editor-filled list.
 */
#include "game/stage/object/gimmick/DrumRidingObjectTemplateList.h"

namespace convoy {

namespace {

std::string_view NameOf(DrumRidingObjectTemplateList::DrumRidingObjectType::Value type) {
    using Value = DrumRidingObjectTemplateList::DrumRidingObjectType::Value;
    switch (type) {
    case Value::Tank_1: return "Tank_1";
    case Value::Tank_2: return "Tank_2";
    case Value::Tank_3: return "Tank_3";
    case Value::Tank_4: return "Tank_4";
    case Value::Tank_5: return "Tank_5";
    case Value::Money: return "Money";
    }
    // A value cast from outside the enum ends here; GetIndex turns the empty name into nullopt.
    return {};
}

} // namespace

std::optional<int> DrumRidingObjectTemplateList::DrumRidingObjectType::GetIndex(Value type) {
    const std::string_view name = NameOf(type);
    if (name.empty()) return std::nullopt;
    // The result is a position, not the enum value: Tank_3 has value 3 but gives 2.
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

bool DrumRidingObjectTemplateList::TryGetTemplate(DrumRidingObjectType::Value drumRidingObjectType,
                                                  const TemplateType*& drumRidingObjectTemplate) const {
    drumRidingObjectTemplate = nullptr;
    const std::optional<int> index = DrumRidingObjectType::GetIndex(drumRidingObjectType);
    if (!index || *index >= static_cast<int>(m_DrumRidingObjectTemplateList.size())) return false;
    // Points into the list's own vector, so resizing the list invalidates it. An empty slot still
    // sets it, but returns false.
    drumRidingObjectTemplate = &m_DrumRidingObjectTemplateList[static_cast<std::size_t>(*index)];
    return static_cast<bool>(*drumRidingObjectTemplate);
}

} // namespace convoy
