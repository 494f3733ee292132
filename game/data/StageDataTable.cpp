/*
 * Loads the course rows in a routine, bounds their numbers, works out the lowest and highest stage
 * id, then answers queries by stage. The queries read whatever rows are held and do not look at
 * the completion flag, so a caller has to check IsLoadComplete first.
 */
#include "game/data/StageDataTable.h"

#include <algorithm>
#include <utility>

#include "game/data/DataTableImport.h"
#include "game/stage/GameDefine.h"

namespace convoy {

namespace {
// An hour-long level is far beyond any design; the values become counts and amounts.
constexpr float LATEST_TIMING = 3600.0f;
constexpr float LARGEST_VALUE = 1000000.0f;

// A number matching no enumerator takes the default branch, so an unknown type gets the wide
// Value1 range.
bool IsPanel(int objectType) {
    using Type = GameDefine::ObjectType;
    switch (static_cast<Type>(objectType)) {
    case Type::Panel_FireRate:
    case Type::Panel_Distance:
    case Type::Panel_Triple:
    case Type::Panel_Tank:
        return true;
    default:
        return false;
    }
}

void CheckRanges(std::vector<StageDataTable::Data>& rows) {
    constexpr auto table = DataTableImport::Table::Stage;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        StageDataTable::Data& row = rows[i];
        DataTableImport::ClampValue(table, i, "Timing", row.Timing, 0.0f, LATEST_TIMING);
        DataTableImport::ClampValue(table, i, "PosX", row.PosX, 0.0f, 1.0f);
        // A panel's share of the road's width: a wider one would span the whole physics world.
        if (IsPanel(row.ObjectType))
            DataTableImport::ClampValue(table, i, "Value1", row.Value1, 0.0f, 1.0f);
        else
            DataTableImport::ClampValue(table, i, "Value1", row.Value1, -LARGEST_VALUE, LARGEST_VALUE);
        DataTableImport::ClampValue(table, i, "Value2", row.Value2, -LARGEST_VALUE, LARGEST_VALUE);
        DataTableImport::ClampValue(table, i, "Value3", row.Value3, -LARGEST_VALUE, LARGEST_VALUE);
    }
}
} // namespace

void StageDataTable::Start() {
    // A duplicate in a reloaded scene is on its way out; only the registered table loads.
    if (Instance() != this) return;
    StartRoutine(LoadTable());
}

engine::Routine StageDataTable::LoadTable() {
    constexpr auto table = DataTableImport::Table::Stage;
    m_IsLoadComplete = false;

    bool loaded = false;
    // `loaded` lives in the coroutine's frame, so its address stays valid while the routine is
    // suspended.
    co_await DataTableImport::LoadTableData(table, &loaded);
    if (!loaded) co_return;

    // Parsing into a local leaves the held rows untouched when it fails.
    TableRecord parsed;
    if (!DataTableImport::ParseTableData(table, parsed)) co_return;
    m_Table.Elements = std::move(parsed.Elements);
    CheckRanges(m_Table.Elements);

    // Reversed seeds let the first row replace both: ids 3, 1, 2 end as 1 and 3.
    m_MinStageId = INT_MAX;
    m_MaxStageId = INT_MIN;
    for (const Data& row : m_Table.Elements) {
        m_MinStageId = std::min(m_MinStageId, row.StageId);
        m_MaxStageId = std::max(m_MaxStageId, row.StageId);
    }

    // Raised last, so true means that the rows are bounded and both ids are set.
    m_IsLoadComplete = true;
}

bool StageDataTable::TryGetDataListFromStageId(int stageId, const std::vector<Data>*& dataList) {
    dataList = nullptr;
    // Clearing keeps the vector's capacity for the next query.
    if (m_MatchStageIdDataList)
        m_MatchStageIdDataList->clear();
    else
        m_MatchStageIdDataList.emplace();

    for (const Data& row : m_Table.Elements)
        if (row.StageId == stageId) m_MatchStageIdDataList->push_back(row);

    // An unknown stage and a table without rows look the same to the caller.
    if (m_MatchStageIdDataList->empty()) return false;
    dataList = &*m_MatchStageIdDataList;
    return true;
}

} // namespace convoy
