/*
 * Loads the tank rows in one routine: DataTableImport fetches and parses the text, then each row's
 * colour code is turned into a colour. Lookups scan the rows in order. The completion flag goes up
 * as the last step, so a load that fails leaves it false.
 */
#include "game/data/CharacterDataTable.h"

#include <utility>

#include "engine/io/HtmlColor.h"
#include "game/data/DataTableImport.h"

namespace convoy {

void CharacterDataTable::Start() {
    // A duplicate in a reloaded scene is on its way out; only the registered table loads.
    if (Instance() != this) return;
    StartRoutine(LoadTable());
}

engine::Routine CharacterDataTable::LoadTable() {
    constexpr auto table = DataTableImport::Table::Character;
    m_IsLoadComplete = false;

    bool loaded = false;
    co_await DataTableImport::LoadTableData(table, &loaded);
    if (!loaded) co_return;

    TableRecord parsed;
    if (!DataTableImport::ParseTableData(table, parsed)) co_return;
    m_Table.Elements = std::move(parsed.Elements);

    // A code that does not parse gives that row transparent black instead of failing the table.
    for (Data& row : m_Table.Elements)
        if (!engine::ColorUtility::TryParseHtmlString(row.BaseColorCode, row.BaseColor))
            row.BaseColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);

    m_IsLoadComplete = true;
}

// The result points into the table's own rows, so a later load that replaces them invalidates it.
bool CharacterDataTable::TryGetDataListFromStageId(int characterType, const Data*& data) const {
    data = nullptr;
    for (const Data& row : m_Table.Elements) {
        if (row.CharacterType == characterType) {
            data = &row;
            return true;
        }
    }
    return false;
}

} // namespace convoy
