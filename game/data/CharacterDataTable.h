#pragma once
// Tank statistics per tank kind, read from the "DataTable/CharacterDataTable" resource when the
// behaviour starts.
#include <string>
#include <vector>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Color.h"
#include "engine/io/Json.h"
#include "engine/scene/Routine.h"

namespace convoy {

class CharacterDataTable : public SingletonBehaviour<CharacterDataTable> {
public:
    struct Data {
        int CharacterType = 0; // a GameDefine::CharacterType value, 1 to 5
        std::string BaseColorCode;
        engine::Color BaseColor; // filled from BaseColorCode when the table loads
        int BulletAttackPower = 0;
        float MinFireRate = 0.0f; // fire interval bounds in seconds
        float MaxFireRate = 0.0f;
        float MinFireDistance = 0.0f;
        float MaxFireDistance = 0.0f;

        CONVOY_JSON_FIELDS(CharacterType, BaseColorCode, BaseColor, BulletAttackPower, MinFireRate, MaxFireRate,
                           MinFireDistance, MaxFireDistance)
    };

    struct TableRecord {
        std::vector<Data> Elements;

        CONVOY_JSON_FIELDS(Elements)
    };

    void Start() override;

    bool IsLoadComplete() const { return m_IsLoadComplete; }

    // Looks up by tank kind (the name is shared with the stage tables): the first row of that
    // kind in file order. `data` is null when the result is false.
    bool TryGetDataListFromStageId(int characterType, const Data*& data) const;

    const std::vector<Data>& Elements() const { return m_Table.Elements; }

private:
    engine::Routine LoadTable();

    TableRecord m_Table;
    bool m_IsLoadComplete = false;
};

} // namespace convoy
