#include "game/data/CharacterDataTable.h"

#include <utility>

#include "engine/io/HtmlColor.h"
#include "game/data/DataTableImport.h"

namespace convoy {

namespace {
// Beyond these a row is a typing slip, not a design: a shorter interval makes the squad fire
// thousands of bullets a frame, a longer range keeps every bullet alive for minutes.
constexpr float SHORTEST_FIRE_INTERVAL = 0.01f;
constexpr float LONGEST_FIRE_INTERVAL = 60.0f;
constexpr float LONGEST_FIRE_DISTANCE = 1000.0f;
constexpr int STRONGEST_ATTACK_POWER = 1000000;

void CheckRanges(std::vector<CharacterDataTable::Data>& rows) {
    constexpr auto table = DataTableImport::Table::Character;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CharacterDataTable::Data& row = rows[i];
        DataTableImport::ClampValue(table, i, "BulletAttackPower", row.BulletAttackPower, 0,
                                    STRONGEST_ATTACK_POWER);
        for (auto [field, interval] :
             {std::pair{"MinFireRate", &row.MinFireRate}, {"MaxFireRate", &row.MaxFireRate}}) {
            // 0 is a gun that never fires (a row that leaves the interval out).
            DataTableImport::ClampValue(table, i, field, *interval, 0.0f, LONGEST_FIRE_INTERVAL);
            if (*interval > 0.0f)
                DataTableImport::ClampValue(table, i, field, *interval, SHORTEST_FIRE_INTERVAL,
                                            LONGEST_FIRE_INTERVAL);
        }
        DataTableImport::ClampValue(table, i, "MinFireDistance", row.MinFireDistance, 0.0f,
                                    LONGEST_FIRE_DISTANCE);
        DataTableImport::ClampValue(table, i, "MaxFireDistance", row.MaxFireDistance, 0.0f,
                                    LONGEST_FIRE_DISTANCE);
    }
}
} // namespace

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
    CheckRanges(m_Table.Elements);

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
