/*
 * Loads the level-end rows once the behaviour starts, then answers queries for one stage by
 * copying its rows into a single reused list. A load parses, clamps, fills in colours and works
 * out the stage id bounds, in that order, and raises the completion flag last. A failed load
 * returns early with the flag still down.
 */
#include "game/data/LevelEndSequenceDataTable.h"

#include <algorithm>
#include <utility>

#include "engine/io/HtmlColor.h"
#include "game/data/DataTableImport.h"

namespace convoy {

namespace {
// Far beyond any design: sections add up to the run behind the goal, counts are drum counts.
constexpr float LATEST_TIMING = 3600.0f;
constexpr int LARGEST_COUNT = 1000000;

void CheckRanges(std::vector<LevelEndSequenceDataTable::Data>& rows) {
    constexpr auto table = DataTableImport::Table::LevelEndSequence;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        DataTableImport::ClampValue(table, i, "Timing", rows[i].Timing, 0.0f, LATEST_TIMING);
        DataTableImport::ClampValue(table, i, "Value", rows[i].Value, 0, LARGEST_COUNT);
    }
}
} // namespace

void LevelEndSequenceDataTable::Start() {
    // A duplicate in a reloaded scene is on its way out; only the registered table loads.
    if (Instance() != this) return;
    StartRoutine(LoadTable());
}

engine::Routine LevelEndSequenceDataTable::LoadTable() {
    constexpr auto table = DataTableImport::Table::LevelEndSequence;
    m_IsLoadComplete = false;

    bool loaded = false;
    co_await DataTableImport::LoadTableData(table, &loaded);
    if (!loaded) co_return;

    TableRecord parsed;
    // Parsing into a local keeps the current rows in place when the text does not parse.
    if (!DataTableImport::ParseTableData(table, parsed)) co_return;
    m_Table.Elements = std::move(parsed.Elements);
    CheckRanges(m_Table.Elements);

    // An unparsable colour code gives transparent black, even over a BaseColor that the JSON
    // supplied.
    for (Data& row : m_Table.Elements)
        if (!engine::ColorUtility::TryParseHtmlString(row.BaseColorCode, row.BaseColor))
            row.BaseColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);

    // Starting from the opposite extremes lets the first row set both bounds: ids 3, 1, 2 end as 1
    // and 3.
    m_MinStageId = INT_MAX;
    m_MaxStageId = INT_MIN;
    for (const Data& row : m_Table.Elements) {
        m_MinStageId = std::min(m_MinStageId, row.StageId);
        m_MaxStageId = std::max(m_MaxStageId, row.StageId);
    }

    m_IsLoadComplete = true;
}

bool LevelEndSequenceDataTable::TryGetDataListFromStageId(int stageId, const std::vector<Data>*& dataList) {
    dataList = nullptr;
    // Clearing empties the list an earlier query handed out, even if this one finds nothing, but
    // keeps its capacity for reuse.
    if (m_MatchStageIdDataList)
        m_MatchStageIdDataList->clear();
    else
        m_MatchStageIdDataList.emplace();

    for (const Data& row : m_Table.Elements)
        if (row.StageId == stageId) m_MatchStageIdDataList->push_back(row);

    if (m_MatchStageIdDataList->empty()) return false;
    dataList = &*m_MatchStageIdDataList;
    return true;
}

} // namespace convoy
