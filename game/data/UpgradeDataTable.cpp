/*
 * Loads the shop's rows, accepts or refuses them as a whole, and answers questions about levels,
 * prices and steps. LoadTable fetches and parses, then SetTable validates and commits; SetTable
 * can also be called directly. The lookups go through Row, which gives null until a table has been
 * accepted, and so fall back to 0 or -1. A load that fails still counts as done, but not as
 * complete.
 */
#include "game/data/UpgradeDataTable.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace convoy {

namespace {

std::string Describe(const std::string& path) {
    std::string text = std::string("Data table '") + UpgradeDataTable::RESOURCE_NAME + "'";
    if (!path.empty()) text += " (" + path + ")";
    return text;
}

std::string KnownNames() {
    std::string names;
    for (std::string_view name : UPGRADE_NAMES)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

} // namespace

void UpgradeDataTable::Start() {
    // A duplicate in a reloaded scene is on its way out; only the registered table loads.
    if (Instance() != this) return;
    // Rows handed over before the start stay.
    if (m_IsLoadDone) return;
    StartRoutine(LoadTable());
}

engine::Routine UpgradeDataTable::LoadTable() {
    m_IsLoadComplete = false;
    m_IsLoadDone = false;
    const std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(RESOURCE_NAME);
    // Polls once per frame; the routine's own shared pointer keeps the request alive in between.
    while (!request->isDone())
        co_await engine::NextFrame{};

    if (!request->found()) {
        engine::Log::Warning(Describe(request->path()) + " could not be loaded: " + request->error() +
                             "; the shop is closed");
    } else {
        TableRecord parsed;
        std::string error;
        if (!engine::Json::FromJson(request->text(), parsed, &error))
            engine::Log::Error(Describe(request->path()) + " cannot be parsed: " + error +
                               "; the shop is closed");
        else
            SetTable(std::move(parsed), request->path());
    }
    // Needed for a missing resource, a parse error and a refusal, none of which sets it elsewhere;
    // code waiting on IsLoadDone would otherwise wait forever.
    m_IsLoadDone = true;
}

bool UpgradeDataTable::SetTable(TableRecord table, const std::string& source) {
    std::array<int, UPGRADE_COUNT> rowOf{};
    std::string error;
    if (!Validate(table, rowOf, error)) {
        engine::Log::Error(Describe(source) + " is refused: " + error + "; the shop is closed");
        // A refusal also closes a shop that was open: the earlier rows stay in m_Table, but Row
        // stops handing them out.
        m_IsLoadComplete = false;
        return false;
    }
    // Row numbers stay right after the move, while pointers that Row returned for the previous
    // table become invalid.
    m_Table = std::move(table);
    m_RowOf = rowOf;
    m_IsLoadComplete = true;
    m_IsLoadDone = true;
    return true;
}

// Stops at the first fault, so `rowOf` may be half filled and is usable only when the result is
// true.
bool UpgradeDataTable::Validate(const TableRecord& table, std::array<int, UPGRADE_COUNT>& rowOf,
                                std::string& error) {
    // 0 is a real row index, so -1 has to mark an upgrade without a row.
    rowOf.fill(-1);
    for (std::size_t i = 0; i < table.Elements.size(); ++i) {
        const Data& row = table.Elements[i];
        const std::string where = "row " + std::to_string(i + 1) + " ('" + row.Upgrade + "')";
        UpgradeType type{};
        if (!TryParseUpgradeName(row.Upgrade, type)) {
            error = where + ": Upgrade is none of " + KnownNames();
            return false;
        }
        int& slot = rowOf[UpgradeIndex(type)];
        // Rows are counted from 1 in messages: if the first and third rows name the same upgrade,
        // the error is at row 3 and points to row 1.
        if (slot >= 0) {
            error = where + ": the upgrade already has row " + std::to_string(slot + 1);
            return false;
        }
        slot = static_cast<int>(i);
        // NaN compares false with everything, so `<= 0` alone would let it through.
        if (!std::isfinite(row.Step) || row.Step <= 0.0f) {
            error = where + ": Step must be above 0";
            return false;
        }
        if (type == UpgradeType::StartTanks && row.Step != std::floor(row.Step)) {
            error = where + ": Step must be a whole number of tanks";
            return false;
        }
        if (row.Prices.empty()) {
            error = where + ": Prices is empty";
            return false;
        }
        for (std::size_t p = 0; p < row.Prices.size(); ++p) {
            const std::string level = "level " + std::to_string(p + 1);
            if (row.Prices[p] <= 0) {
                error = where + ": the price of " + level + " must be above 0";
                return false;
            }
            // Equal neighbours pass: 60, 60, 150 is accepted, while 60, 150, 100 fails at level 3.
            if (p > 0 && row.Prices[p] < row.Prices[p - 1]) {
                error = where + ": the price of " + level + " is below the one before it";
                return false;
            }
        }
    }
    // Duplicates were refused above, so passing this loop means exactly one row per upgrade.
    for (UpgradeType type : ALL_UPGRADES) {
        if (rowOf[UpgradeIndex(type)] < 0) {
            error = "no row for '" + std::string(UpgradeName(type)) + "'";
            return false;
        }
    }
    return true;
}

const UpgradeDataTable::Data* UpgradeDataTable::Row(UpgradeType type) const {
    // Max is turned away before it can be used as an index into m_RowOf.
    if (!m_IsLoadComplete || type == UpgradeType::Max) return nullptr;
    const int row = m_RowOf[UpgradeIndex(type)];
    return row >= 0 ? &m_Table.Elements[static_cast<std::size_t>(row)] : nullptr;
}

int UpgradeDataTable::MaxLevel(UpgradeType type) const {
    const Data* row = Row(type);
    return row ? static_cast<int>(row->Prices.size()) : 0;
}

UpgradeLevels UpgradeDataTable::MaxLevels() const {
    UpgradeLevels levels{};
    for (UpgradeType type : ALL_UPGRADES)
        levels[UpgradeIndex(type)] = MaxLevel(type);
    return levels;
}

// `level` is the level already reached. With prices 60, 150, 300, level 0 gives 60, level 2 gives
// 300, and level 3 gives -1 because nothing is left to buy.
int UpgradeDataTable::PriceOfNext(UpgradeType type, int level) const {
    const Data* row = Row(type);
    if (!row || level < 0 || level >= static_cast<int>(row->Prices.size())) return -1;
    return row->Prices[static_cast<std::size_t>(level)];
}

float UpgradeDataTable::Step(UpgradeType type) const {
    const Data* row = Row(type);
    // Validate demands a step above 0, so 0 can only mean that there is no row to read.
    return row ? row->Step : 0.0f;
}

} // namespace convoy
