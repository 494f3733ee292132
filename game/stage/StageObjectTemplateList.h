#pragma once
// The stage object templates, one per kind of stage row, in the order of the kinds' values
// (value 3 sits in slot 0, value 8 in slot 5). A data asset: content fills it, the stage
// manager holds it shared.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"
#include "game/stage/object/StageObjectBase.h"

namespace convoy {

class StageObjectTemplateList {
public:
    struct StageObjectType {
        // The same values as GameDefine::ObjectType, so a row's integer converts directly.
        enum class Value : int {
            Panel_FireRate = 3,
            Panel_Distance = 4,
            Panel_Triple = 5,
            Gimmick_Drum_Tank = 6,
            Item_Money = 7,
            Panel_Tank = 8,
        };

        // The names of Value in ascending order of value.
        static constexpr std::array<std::string_view, 6> NAMES{
            "Panel_FireRate",    "Panel_Distance", "Panel_Triple",
            "Gimmick_Drum_Tank", "Item_Money",     "Panel_Tank",
        };

        // Position of the kind's name in NAMES; none for values outside the enum (Start, Goal).
        static std::optional<int> GetIndex(Value type);
    };

    using TemplateType = engine::Template<StageObjectBase>;

    StageObjectTemplateList() = default;
    explicit StageObjectTemplateList(std::vector<TemplateType> templates)
        : m_StageObjectTemplateList(std::move(templates)) {}

    // `stageObjectTemplate` is null first; false when the kind has no slot or the slot is past
    // the end, else whether the template in the slot exists (it is handed out either way).
    bool TryGetTemplate(StageObjectType::Value stageObjectType,
                        const TemplateType*& stageObjectTemplate) const;

    const std::vector<TemplateType>& Templates() const { return m_StageObjectTemplateList; }

    // Editor-set.
    std::vector<TemplateType> m_StageObjectTemplateList;
};

} // namespace convoy
