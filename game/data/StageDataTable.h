#pragma once
// The course rows of every stage, read from the "DataTable/StageDataTable" resource when the
// behaviour starts.
#include <climits>
#include <optional>
#include <vector>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/io/Json.h"
#include "engine/scene/Routine.h"

namespace convoy {

class StageDataTable : public SingletonBehaviour<StageDataTable> {
public:
    struct Data {
        int StageId = 0;
        int ObjectType = 0; // a GameDefine::ObjectType value
        float Timing = 0.0f; // seconds at the squad's base speed until it reaches the object
        float PosX = 0.0f;   // 0 = left road edge, 1 = right road edge
        float Value1 = 0.0f;
        float Value2 = 0.0f;
        float Value3 = 0.0f;
        float Value4 = 0.0f;
        float Value5 = 0.0f;

        CONVOY_JSON_FIELDS(StageId, ObjectType, Timing, PosX, Value1, Value2, Value3, Value4, Value5)
    };

    struct TableRecord {
        std::vector<Data> Elements;

        CONVOY_JSON_FIELDS(Elements)
    };

    void Start() override;

    bool IsLoadComplete() const { return m_IsLoadComplete; }
    // Set when the load ends; an empty table leaves INT_MAX and INT_MIN.
    int MinStageId() const { return m_MinStageId; }
    int MaxStageId() const { return m_MaxStageId; }

    // The stage's rows in file order. `dataList` is null when the result is false; otherwise it is
    // one list reused by every query, so it holds only until the next query on this table.
    bool TryGetDataListFromStageId(int stageId, const std::vector<Data>*& dataList);

    const std::vector<Data>& Elements() const { return m_Table.Elements; }

private:
    engine::Routine LoadTable();

    TableRecord m_Table;
    std::optional<std::vector<Data>> m_MatchStageIdDataList;
    int m_MinStageId = 0;
    int m_MaxStageId = 0;
    bool m_IsLoadComplete = false;
};

} // namespace convoy
