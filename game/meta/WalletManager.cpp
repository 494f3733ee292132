/*
 * Links the wallet file, the upgrade table, the shop and the squad. Load fills m_Wallet, and
 * ClampToTable then lowers its levels once the table is complete. ApplyUpgrades remembers the
 * squad and its untouched gun values; from then on RefreshSquad works out each starting value from
 * that base and the current level, both as a level begins and after a purchase. TryBuy writes the
 * file itself, whereas RecordResult changes only memory and leaves the saving to its caller.
 */
#include "game/meta/WalletManager.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "game/character/NeoPlayer.h"
#include "game/character/TankUnit.h"
#include "game/data/UpgradeDataTable.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "game/stage/object/Road.h"

namespace convoy {

namespace {

void LogWriteError(const std::string& path, const std::string& reason) {
    engine::Log::Error("Cannot write wallet file '" + path + "': " + reason);
}

void LogWarnings(const std::string& path, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        engine::Log::Warning("Wallet file '" + path + "': " + warning);
}

// Skips references that no longer resolve; null when no unit is left.
const TankUnit* FirstUnit(const NeoPlayer& squad) {
    for (const auto& ref : squad.m_TankUnitList)
        if (const TankUnit* unit = ref.Get()) return unit;
    return nullptr;
}

} // namespace

std::string WalletManager::GetWalletPath() {
    return engine::Application::persistentDataPath() + "/wallet.json";
}

std::string WalletManager::GetUnreadableWalletPath() {
    return GetWalletPath() + ".bad";
}

void WalletManager::Load() {
    const std::string path = GetWalletPath();
    m_Wallet = Wallet{};
    m_KeepUnreadableFile = false;
    // Set before the file is looked at: a missing or unreadable file also counts as loaded, with
    // an empty wallet.
    m_IsLoaded = true;
    // A pipe or a file nobody may read is someone's: kept aside at the next write, never replaced.
    if (!engine::File::Occupied(path)) return;

    std::string text, error;
    std::vector<std::string> warnings;
    // FromJson runs only when the read succeeded, so `error` holds the reason of whichever step
    // failed.
    if (!engine::File::ReadAllText(path, text, &error, engine::File::PLAYER_FILE_MAX_BYTES) ||
        !Wallet::FromJson(text, m_Wallet, warnings, error)) {
        engine::Log::Warning("Wallet file '" + path + "' could not be read (" + error + "); it is kept as '" +
                             GetUnreadableWalletPath() + "' at the next write");
        m_Wallet = Wallet{};
        m_KeepUnreadableFile = true;
        return;
    }
    LogWarnings(path, warnings);
}

bool WalletManager::Save() {
    const std::string path = GetWalletPath();
    std::string error;
    const std::string directory = std::filesystem::path(path).parent_path().string();
    if (!directory.empty() && !engine::File::CreateDirectories(directory, &error)) {
        LogWriteError(path, error);
        return false;
    }
    // Occupied is asked again because the file may have gone since Load, and then there is nothing
    // to keep.
    if (m_KeepUnreadableFile && engine::File::Occupied(path)) {
        // Earlier unreadable copies move up a number (".bad.1", ...) rather than being lost.
        std::string kept;
        if (!engine::File::KeepUnreadable(path, kept, &error)) {
            LogWriteError(path, "the unreadable file could not be kept aside: " + error);
            // The flag stays set here, so the next Save tries again to keep the file aside before
            // it writes over the path.
            return false;
        }
        engine::Log::Warning("Wallet file '" + path + "' could not be read; kept it as '" + kept +
                             "' and started a fresh one");
    }
    // The old bytes are aside or gone by now. Should the write below fail, a later Save can go
    // straight to writing.
    m_KeepUnreadableFile = false;
    if (!engine::File::WriteAllTextAtomic(path, m_Wallet.ToJson(), &error)) {
        LogWriteError(path, error);
        return false;
    }
    return true;
}

void WalletManager::ClampToTable(const UpgradeDataTable& table) {
    // Maxima from an incomplete table could wrongly cut levels the player has paid for.
    if (!table.IsLoadComplete()) return;
    std::vector<std::string> warnings;
    m_Wallet.ClampLevels(table.MaxLevels(), warnings);
    LogWarnings(GetWalletPath(), warnings);
}

int WalletManager::MaxLevel(UpgradeType type) const {
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    if (!table) return 0;
    int max = table->MaxLevel(type);
    if (type == UpgradeType::StartTanks) {
        const NeoPlayer* squad = m_Squad.Get();
        const int step = static_cast<int>(table->Step(type));
        // A step of 0 would divide by zero, and before ApplyUpgrades there is no squad to count,
        // so the table's maximum stands alone. With 6 units and a step of 2, one unit is the free
        // first tank, 5 are spare and 5 / 2 gives 2 levels. An empty squad gives 0.
        if (squad && step > 0) {
            const int spare = static_cast<int>(squad->m_TankUnitList.size()) - 1;
            max = std::min(max, std::max(0, spare / step));
        }
    }
    return max;
}

int WalletManager::PriceOfNext(UpgradeType type) const {
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    const int level = m_Wallet.Level(type);
    // The level can lie above MaxLevel, for instance when the squad has fewer units than the table
    // allows for, hence >= and not ==.
    if (!table || level >= MaxLevel(type)) return -1;
    return table->PriceOfNext(type, level);
}

bool WalletManager::CanBuy(UpgradeType type) const {
    const int price = PriceOfNext(type);
    return price > 0 && price <= m_Wallet.Money();
}

WalletManager::BuyResult WalletManager::TryBuy(UpgradeType type) {
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    if (!table || !table->IsLoadComplete()) return BuyResult::Closed;
    const int price = PriceOfNext(type);
    // Tested before TrySpend, which refuses a negative price as well and would make a top level
    // look like a lack of coins.
    if (price < 0) return BuyResult::TopLevel;
    if (!m_Wallet.TrySpend(price)) return BuyResult::TooPoor;
    // Money and level both change before Save, so the file never holds the price taken without the
    // level it bought.
    m_Wallet.SetLevel(type, m_Wallet.Level(type) + 1);
    Save();
    RefreshSquad();
    return BuyResult::Bought;
}

int WalletManager::StartTanks() const {
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    const int step = table ? static_cast<int>(table->Step(UpgradeType::StartTanks)) : 0;
    // The 1 is the tank every squad starts with: a step of 1 at level 2 gives 3. Without a table
    // the step is 0 and the result is 1.
    return 1 + step * m_Wallet.Level(UpgradeType::StartTanks);
}

float WalletManager::StartFireRate() const {
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    const float step = table ? table->Step(UpgradeType::FireRate) : 0.0f;
    // Upgrades shorten the interval: a base of 0.5 with a step of 0.05 at level 2 gives 0.4. The
    // base is 0 until ApplyUpgrades has found a unit.
    return m_BaseFireRate - step * static_cast<float>(m_Wallet.Level(UpgradeType::FireRate));
}

float WalletManager::StartFireDistance() const {
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    const float step = table ? table->Step(UpgradeType::FireRange) : 0.0f;
    return m_BaseFireDistance + step * static_cast<float>(m_Wallet.Level(UpgradeType::FireRange));
}

float WalletManager::StartValue(UpgradeType type) const {
    switch (type) {
    case UpgradeType::StartTanks:
        return static_cast<float>(StartTanks());
    case UpgradeType::FireRate:
        return StartFireRate();
    case UpgradeType::FireRange:
        return StartFireDistance();
    case UpgradeType::Max:
        break;
    }
    return 0.0f;
}

bool WalletManager::IsShopOpen() {
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    return table && table->IsLoadComplete();
}

void WalletManager::ApplyUpgrades(NeoPlayer& squad) {
    // A squad fresh from Init: its guns are at the kind's starting values, nothing applied yet.
    m_Squad = &squad;
    // The fresh squad has no upgrades yet, so the record goes back to 0; with the old record kept,
    // RefreshSquad would skip levels this squad never received.
    m_Applied.fill(0);
    m_HasBase = false;
    // The base must be read before RefreshSquad changes the guns. Calling this again on a squad
    // already upgraded would take the improved values as the base and add the levels twice. The
    // first unit found stands for the whole squad.
    if (const TankUnit* unit = FirstUnit(squad)) {
        m_BaseFireRate = unit->GetFireRate();
        m_BaseFireDistance = unit->GetFireDistance();
        m_HasBase = true;
    }
    RefreshSquad();
}

void WalletManager::RefreshSquad() {
    NeoPlayer* target = m_Squad.Get();
    if (!target) return;
    NeoPlayer& squad = *target;
    const UpgradeDataTable* table = UpgradeDataTable::Instance();
    // Returns before m_Applied is touched, so a later call with a complete table still applies the
    // levels.
    if (!table || !table->IsLoadComplete()) return;
    // Each value is set from the squad's own starting value, so a level bought on the title
    // gives the same squad as the same level owned when the level began. The units clamp the
    // values into their kind's limits as any gate would.
    auto changed = [&](UpgradeType type) {
        const int level = m_Wallet.Level(type);
        int& applied = m_Applied[UpgradeIndex(type)];
        // Any difference counts, not just a rise, so a level that was lowered is applied too.
        if (level == applied) return false;
        applied = level;
        return true;
    };
    if (changed(UpgradeType::StartTanks)) squad.SetStartTankCount(StartTanks());
    // m_HasBase is tested first: `changed` records the level as applied, which must not happen
    // while there is no base to compute from.
    if (m_HasBase && changed(UpgradeType::FireRate)) squad.SetFireRate(StartFireRate());
    if (m_HasBase && changed(UpgradeType::FireRange)) squad.SetFireDistance(StartFireDistance());
}

void WalletManager::RecordResult(bool cleared, int earned, int multiplier) {
    // Coins are banked for a lost level too; only the multiplier depends on clearing it.
    m_Wallet.Earn(earned);
    if (cleared) m_Wallet.ReachBonus(multiplier);
    m_HasResult = true;
    m_LastCleared = cleared;
    // Floored at 0 to match Earn, which ignores negative amounts.
    m_LastEarned = std::max(0, earned);
    m_LastMultiplier = cleared ? multiplier : 0;
}

int WalletManager::MultiplierReached(const LeSGenerator& levelEnd, float squadWorldZ) {
    const auto& roads = levelEnd.CreateRoadList();
    // Brings the squad's position into the level end's frame, to compare with the roads' local
    // positions.
    const float localZ = squadWorldZ - levelEnd.transform().position().z;
    int reached = 0;
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const Road* road = roads[i].Get();
        // The highest index that qualifies wins, and a missing road still uses up its number. With
        // roads starting at 0, 10 and 20, a squad at local 15 has reached index 1, which gives 2.
        if (road && road->transform().localPosition().z <= localZ) reached = static_cast<int>(i) + 1;
    }
    return reached;
}

} // namespace convoy
