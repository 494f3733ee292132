#pragma once
// Per tank kind: the tank model template and the kind's formation offsets. A data asset.
#include <vector>

#include "engine/scene/Template.h"
#include "game/character/UnitArrangementSystem.h"
#include "game/stage/GameDefine.h"

namespace convoy {

class Tank;

class PlayerCharacterDataList {
public:
    class Data {
    public:
        Data() = default;
        Data(GameDefine::CharacterType type, engine::Template<convoy::Tank> tank,
             std::vector<UnitArrangementSystem::ArrangementData> offsets)
            : m_CharacterType(type), m_Tank(std::move(tank)), m_ArrangementOffsetList(std::move(offsets)) {}

        GameDefine::CharacterType CharacterType() const { return m_CharacterType; }
        const engine::Template<convoy::Tank>& Tank() const { return m_Tank; }
        const std::vector<UnitArrangementSystem::ArrangementData>& ArrangementOffsetList() const {
            return m_ArrangementOffsetList;
        }

        GameDefine::CharacterType m_CharacterType = GameDefine::CharacterType::Tank_1;
        engine::Template<convoy::Tank> m_Tank;
        // Per formation, per slot: added to the slot's values.
        std::vector<UnitArrangementSystem::ArrangementData> m_ArrangementOffsetList;
    };

    const Data& Item(int index) const { return m_DataList[static_cast<std::size_t>(index)]; }
    int Length() const { return static_cast<int>(m_DataList.size()); }

    // Editor-set.
    std::vector<Data> m_DataList;
};

} // namespace convoy
