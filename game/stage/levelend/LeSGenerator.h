#pragma once
// Lays out the bonus run behind the goal line from the stage's level-end rows: one road segment
// per row in the row's colour, a wall of three money drums at each segment's far end and a
// multiplier label ("x1", "x2", ...) over it. Row Timing is cumulative, so row i's segment ends
// at Timing * speed. Positions are local to the generator, which the course builder puts at
// the far end of the goal line.
//
// Behind the last segment a short run-out ends in a barrier: a money drum across the whole road
// that bullets cannot break, so a squad that broke or slipped past every wall still ends its
// run as a clear. Without a barrier template only the rows are built.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Template.h"
#include "game/data/LevelEndSequenceDataTable.h"

namespace convoy {

class DrumGimmick;
class Road;

class LeSGenerator : public engine::Behaviour {
public:
    static constexpr int DEFAULT_CAPACITY = 10;
    static constexpr int DRUM_NUM = 3;
    // High enough that no bullet count ever wears the barrier down.
    static constexpr int END_BARRIER_VALUE = 2147483647;

    // Destroys the previous build first.
    void Create(float width, float characterMaxForwardMoveSpeed,
                const std::vector<LevelEndSequenceDataTable::Data>& dataList);
    // Drums of the last build (the barrier included) follow; before any build only the flag changes.
    void SetActive(bool isActive);
    void DestroyCreateObject();

    bool IsActive() const { return m_IsActive; }

    const std::vector<engine::Ref<Road>>& CreateRoadList() const;
    const std::vector<engine::Ref<DrumGimmick>>& CreateDrumGimmickList() const;
    const std::vector<engine::Ref<engine::TextMesh>>& CreateTextList() const;
    // The run-out road and the barrier of the last build; empty without a barrier template.
    Road* EndRoad() const { return m_EndRoad.Get(); }
    DrumGimmick* EndBarrier() const { return m_EndBarrier.Get(); }

    // Editor-set.
    engine::Template<Road> m_RoadTemplate;
    engine::Template<DrumGimmick> m_DrumTemplate;
    engine::Template<engine::TextMesh> m_TextTemplate;
    engine::Template<DrumGimmick> m_EndBarrierTemplate;
    // Road between the last wall of drums and the barrier.
    float m_EndRoadLength = 0.0f;

private:
    void CreateEnd(float width, float s, const LevelEndSequenceDataTable::Data* lastRow);

    std::optional<std::vector<engine::Ref<Road>>> m_CreateRoadList;
    std::optional<std::vector<engine::Ref<DrumGimmick>>> m_CreateDrumGimmickList;
    std::optional<std::vector<engine::Ref<engine::TextMesh>>> m_CreateTextList;
    engine::Ref<Road> m_EndRoad;
    engine::Ref<DrumGimmick> m_EndBarrier;
    bool m_IsActive = false;
};

} // namespace convoy
