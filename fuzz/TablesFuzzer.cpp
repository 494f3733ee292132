// One data table as the game's loader reads it: through the resources folder, the table's own
// load routine, its parse and its lookups.
//
// Input: the first byte picks the table by its value modulo 4 ('0' character, '1' stage,
// '2' level-end sequence, '3' upgrade table); the rest is the table's file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzWorld.h"
#include "ScratchDir.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/data/CharacterDataTable.h"
#include "game/data/DataTableImport.h"
#include "game/data/LevelEndSequenceDataTable.h"
#include "game/data/StageDataTable.h"
#include "game/data/UpgradeDataTable.h"

using namespace convoy;

namespace {

// A table's load ends on the frame after its request; a few more frames show a load that never ends.
constexpr int kLoadFrames = 5;

template <class T> T* LoadTable(fuzz::FuzzWorld& world) {
    T& table = engine::SceneObject::Create("table").AddComponent<T>();
    world.StepUntil([&] { return table.IsLoadComplete(); }, kLoadFrames);
    return table.IsLoadComplete() ? &table : nullptr;
}

// Every stage between the smallest and the largest id, and both ends, looked up: a table whose
// ids run far apart is not walked id by id.
template <class T> void LookUpStages(T& table) {
    const std::vector<typename T::Data>* rows = nullptr;
    if (table.Elements().empty()) return;
    if (table.MinStageId() > table.MaxStageId()) fuzz::Finding("smallest stage id above the largest");
    for (const auto& row : table.Elements()) {
        if (!table.TryGetDataListFromStageId(row.StageId, rows) || !rows || rows->empty())
            fuzz::Finding("a row's own stage id finds no rows");
        if (row.StageId < table.MinStageId() || row.StageId > table.MaxStageId())
            fuzz::Finding("a row's stage id is outside the table's smallest and largest");
    }
}

// The shop's table: a loaded one sells levels at rising prices up to each upgrade's top level.
void LoadUpgrades(fuzz::FuzzWorld& world) {
    UpgradeDataTable& table = engine::SceneObject::Create("table").AddComponent<UpgradeDataTable>();
    world.StepUntil([&] { return table.IsLoadDone(); }, kLoadFrames);
    if (!table.IsLoadDone()) fuzz::Finding("the upgrade table's load never ended");
    if (!table.IsLoadComplete()) return;
    for (UpgradeType type : ALL_UPGRADES) {
        if (!table.Row(type) || !(table.Step(type) > 0.0f))
            fuzz::Finding("a loaded upgrade has no row or no step");
        int last = 0;
        for (int level = 0; level < table.MaxLevel(type); ++level) {
            const int price = table.PriceOfNext(type, level);
            if (price <= 0 || price < last)
                fuzz::Finding("a loaded upgrade's prices fall or are not above 0");
            last = price;
        }
        if (table.PriceOfNext(type, table.MaxLevel(type)) != -1)
            fuzz::Finding("a level above the top has a price");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int which = data[0] % 4;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    fuzz::FuzzWorld world;
    const auto& dir = fuzz::ScratchDir::Fresh();
    engine::Resources::SetRoot(dir.string());
    if (which == 3) {
        fuzz::ScratchDir::Write(dir / (std::string(UpgradeDataTable::RESOURCE_NAME) + ".json"), text);
        LoadUpgrades(world);
        return 0;
    }
    const auto table = static_cast<DataTableImport::Table>(which);
    fuzz::ScratchDir::Write(dir / (DataTableImport::GetResourceName(table) + ".json"), text);

    switch (table) {
    case DataTableImport::Table::Character:
        if (auto* t = LoadTable<CharacterDataTable>(world)) {
            const CharacterDataTable::Data* row = nullptr;
            for (const auto& element : t->Elements())
                if (!t->TryGetDataListFromStageId(element.CharacterType, row) || !row)
                    fuzz::Finding("a row's own tank kind finds no row");
        }
        break;
    case DataTableImport::Table::Stage:
        if (auto* t = LoadTable<StageDataTable>(world)) LookUpStages(*t);
        break;
    default:
        if (auto* t = LoadTable<LevelEndSequenceDataTable>(world)) LookUpStages(*t);
        break;
    }
    return 0;
}
