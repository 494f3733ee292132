#pragma once
// The rider templates a drum can carry, in the order of the kinds' values (Tank_1 in slot 0,
// Money in slot 5). A data asset: content fills it, drums hold it shared.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"
#include "game/stage/object/gimmick/DrumRiding.h"

namespace convoy {

class DrumRidingObjectTemplateList {
public:
    struct DrumRidingObjectType {
        // 1 to 5 are the tank kinds of GameDefine::CharacterType.
        enum class Value : int { Tank_1 = 1, Tank_2 = 2, Tank_3 = 3, Tank_4 = 4, Tank_5 = 5, Money = 6 };

        // The names of Value in ascending order of value.
        static constexpr std::array<std::string_view, 6> NAMES{
            "Tank_1", "Tank_2", "Tank_3", "Tank_4", "Tank_5", "Money",
        };

        // Position of the kind's name in NAMES; none for a value outside the enum.
        static std::optional<int> GetIndex(Value type);
    };

    using TemplateType = engine::Template<DrumRiding>;

    DrumRidingObjectTemplateList() = default;
    explicit DrumRidingObjectTemplateList(std::vector<TemplateType> templates)
        : m_DrumRidingObjectTemplateList(std::move(templates)) {}

    // `drumRidingObjectTemplate` is null first; false when the kind has no slot or the slot is
    // past the end, else whether the template in the slot exists.
    bool TryGetTemplate(DrumRidingObjectType::Value drumRidingObjectType,
                        const TemplateType*& drumRidingObjectTemplate) const;

    const std::vector<TemplateType>& Templates() const { return m_DrumRidingObjectTemplateList; }

    // Editor-set.
    std::vector<TemplateType> m_DrumRidingObjectTemplateList;
};

} // namespace convoy
