/*
 * Loads the course rows through DataTableImport, derives the lowest and highest stage id from
 * them, and marks the load complete last. A query copies the rows of one stage into a list owned
 * by the table, so the returned pointer refers to those copies, not to the loaded rows.
 */
#include "game/data/StageDataTable.h"

#include <algorithm>
#include <utility>

#include "game/data/DataTableImport.h"

namespace convoy {

void StageDataTable::Start() {
    // A duplicate in a reloaded scene is on its way out; only the registered table loads.
    if (Instance() != this) return;
    StartRoutine(LoadTable());
}

engine::Routine StageDataTable::LoadTable() {
    constexpr auto table = DataTableImport::Table::Stage;
    m_IsLoadComplete = false;

    bool loaded = false;
    co_await DataTableImport::LoadTableData(table, &loaded);
    if (!loaded) co_return;

    TableRecord parsed;
    if (!DataTableImport::ParseTableData(table, parsed)) co_return;
    m_Table.Elements = std::move(parsed.Elements);

    // Starting from the opposite extremes lets the first row set both bounds: ids 3, 1 and 7 give
    // 1 and 7.
    m_MinStageId = INT_MAX;
    m_MaxStageId = INT_MIN;
    for (const Data& row : m_Table.Elements) {
        m_MinStageId = std::min(m_MinStageId, row.StageId);
        m_MaxStageId = std::max(m_MaxStageId, row.StageId);
    }

    m_IsLoadComplete = true;
}

bool StageDataTable::TryGetDataListFromStageId(int stageId, const std::vector<Data>*& dataList) {
    dataList = nullptr;
    // Clearing keeps the list's capacity for the next query. A query that finds nothing also
    // discards the previous result.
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
