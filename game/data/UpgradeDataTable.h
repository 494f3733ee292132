#pragma once
// What the shop sells, read from the "DataTable/UpgradeDataTable" resource when the behaviour
// starts: one row per upgrade with its effect per level and the price of each level in turn.
//
//   {"Elements": [{"Upgrade": "start_tanks", "Step": 1, "Prices": [60, 150, 300]}, ...]}
//
// Step is what one level adds: tanks (a whole number), seconds off the fire interval, or units
// of fire range; always above 0. Prices[i] buys level i + 1, so the row's length is the
// upgrade's top level; prices are whole coins above 0 and never fall from one level to the next.
// Every upgrade has exactly one row. A table that breaks any of this is refused whole with an
// error naming the row, and the shop stays closed; so does a missing table (with a warning):
// play goes on without upgrades either way.
#include <array>
#include <string>
#include <vector>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/io/Json.h"
#include "engine/scene/Routine.h"
#include "game/meta/UpgradeType.h"

namespace convoy {

class UpgradeDataTable : public SingletonBehaviour<UpgradeDataTable> {
public:
    static constexpr const char* RESOURCE_NAME = "DataTable/UpgradeDataTable";

    struct Data {
        std::string Upgrade; // an upgrade's name: "start_tanks", "fire_rate", "fire_range"
        float Step = 0.0f;
        std::vector<int> Prices;

        CONVOY_JSON_FIELDS(Upgrade, Step, Prices)
    };

    struct TableRecord {
        std::vector<Data> Elements;

        CONVOY_JSON_FIELDS(Elements)
    };

    void Start() override;

    // The rows are loaded and valid: the shop is open.
    bool IsLoadComplete() const { return m_IsLoadComplete; }
    // The load is over, whether it gave a table or not.
    bool IsLoadDone() const { return m_IsLoadDone; }

    // Null while the shop is closed.
    const Data* Row(UpgradeType type) const;
    // 0 while the shop is closed.
    int MaxLevel(UpgradeType type) const;
    UpgradeLevels MaxLevels() const;
    // What the level after `level` costs; -1 when there is none or the shop is closed.
    int PriceOfNext(UpgradeType type, int level) const;
    float Step(UpgradeType type) const;

    // Checks a parsed table and orders its rows by upgrade; false with `error` naming the fault.
    static bool Validate(const TableRecord& table, std::array<int, UPGRADE_COUNT>& rowOf, std::string& error);

    // Takes rows as a load would (for tests and tools); false, with an error logged, when invalid.
    bool SetTable(TableRecord table, const std::string& source);

private:
    engine::Routine LoadTable();

    TableRecord m_Table;
    std::array<int, UPGRADE_COUNT> m_RowOf{-1, -1, -1};
    bool m_IsLoadComplete = false;
    bool m_IsLoadDone = false;
};

} // namespace convoy
