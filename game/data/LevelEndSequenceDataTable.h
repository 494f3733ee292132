#pragma once
// The sections behind each stage's goal line, read from the
// "DataTable/LevelEndSequenceDataTable" resource when the behaviour starts.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Color.h"
#include "engine/io/Json.h"
#include "engine/scene/Routine.h"

namespace convoy {

class LevelEndSequenceDataTable : public SingletonBehaviour<LevelEndSequenceDataTable> {
public:
    struct Data {
        int StageId = 0;
        std::string BaseColorCode;
        engine::Color BaseColor; // filled from BaseColorCode when the table loads
        float Timing = 0.0f; // end of the section, cumulative over the stage's rows
        int Value = 0;       // count of each of the section's money drums

        CONVOY_JSON_FIELDS(StageId, BaseColorCode, BaseColor, Timing, Value)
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
