#pragma once
// Builds the course of one stage from its rows: lanes, one stage object per row placed by
// Timing (distance at the squad's base speed) and PosX (across the road), the road stretched
// to the goal, the goal line and the level-end sequence behind it. During play it switches
// everything it made on and off together, holds the position of the last panel the squad
// took, and turns the squad's goal or death into one stage-end event.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/StageDataTable.h"
#include "game/stage/GameDefine.h"
#include "game/stage/LaneData.h"
#include "game/stage/LaneManager.h"
#include "game/stage/StageObjectTemplateList.h"

namespace convoy {

class GimmickBase;
class GoalLine;
class LeSGenerator;
class NeoPlayer;
class Road;
class StageObjectBase;

class StageManager : public engine::Behaviour {
public:
    static constexpr int DEFAULT_CAPACITY = 10;

    // Makes the lane geometry; aims the current virtual camera at the squad.
    void Init();
    // Does nothing before Init. Destroys the previous build first.
    void Create(const std::vector<StageDataTable::Data>& stageDataList,
                const std::vector<LevelEndSequenceDataTable::Data>& levelEndSequenceDataList);
    void SetUpdateActive(bool isActive);
    void DestroyCreateObject();

    GameDefine::CharacterType GetPlayerCharacterType() const;
    void SetPlayerCharacterType(GameDefine::CharacterType characterType);

    // Null before Init.
    convoy::LaneManager* LaneManager() const { return m_LaneManager.get(); }
    // World position of the last panel taken; panels write it, tank units compare against it.
    engine::Vector3 LastPassingPanelPosZ() const { return m_LastPassingPanelPosZ; }
    void SetLastPassingPanelPosZ(const engine::Vector3& position) { m_LastPassingPanelPosZ = position; }
    bool IsUpdateActive() const { return m_IsUpdateActive; }

    // Objects of the last build, in row order; a drum is in both lists.
    const std::vector<engine::Ref<StageObjectBase>>& CreateStageObjectList() const;
    const std::vector<engine::Ref<GimmickBase>>& CreateGimmickList() const;

    // true: the squad reached the goal; false: it was lost.
    engine::Event<bool> OnStageEndEvent;

    void OnDestroy() override;

    // Editor-set.
    float m_Width = 0.0f;
    std::vector<LaneData> m_LaneDataList;
    std::shared_ptr<const StageObjectTemplateList> m_StageObjectTemplateList;
    engine::Ref<Road> m_Road;
    engine::Ref<GoalLine> m_GoalLine;
    engine::Ref<LeSGenerator> m_LeSGenerator;
    engine::Ref<NeoPlayer> m_NeoPlayer;

private:
    void ConfigureRow(StageObjectBase& object, const StageDataTable::Data& row);
    void PlaceGoal(float z, const std::vector<LevelEndSequenceDataTable::Data>& levelEndSequenceDataList);
    void SubscribeStatus();
    void UnsubscribeStatus();

    std::optional<std::vector<engine::Ref<StageObjectBase>>> m_CreateStageObjectList;
    std::optional<std::vector<engine::Ref<GimmickBase>>> m_CreateGimmickList;
    std::unique_ptr<convoy::LaneManager> m_LaneManager;
    engine::Vector3 m_LastPassingPanelPosZ = engine::Vector3::zero;
    bool m_IsUpdateActive = false;

    // The squad's status event is keyed by a type of the squad's own; holding the token and
    // the squad it came from keeps this header free of the squad's.
    engine::Ref<NeoPlayer> m_StatusSubscribedPlayer;
    std::uint64_t m_StatusToken = 0;
};

} // namespace convoy
