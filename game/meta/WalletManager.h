#pragma once
// Owns the wallet: reads wallet.json once per scene on request, sells upgrades from the upgrade
// table, applies the bought levels to the squad as a level begins, banks a level's coins at
// its result and writes the file back (atomically; an unreadable file is kept as
// wallet.json.bad before a fresh one replaces it).
#include <string>

#include "common/singleton/SingletonBehaviour.h"
#include "engine/core/Ref.h"
#include "game/meta/UpgradeType.h"
#include "game/meta/Wallet.h"

namespace convoy {

class NeoPlayer;
class LeSGenerator;
class UpgradeDataTable;

class WalletManager : public SingletonBehaviour<WalletManager> {
public:
    enum class BuyResult { Bought, TooPoor, TopLevel, Closed };

    bool IsLoaded() const { return m_IsLoaded; }
    const Wallet& GetWallet() const { return m_Wallet; }

    // Reads the file; a missing one gives an empty wallet, an unreadable one (logged) too.
    void Load();
    // Replaces the file; false, with one error logged, when it cannot be written.
    bool Save();

    // <persistent data directory>/wallet.json, and where an unreadable one is kept.
    static std::string GetWalletPath();
    static std::string GetUnreadableWalletPath();

    // Once the upgrade table is loaded: levels above the table's maxima are lowered, with a warning.
    void ClampToTable(const UpgradeDataTable& table);

    // The top level the shop sells: the table's, and for start tanks no more than the squad has units.
    int MaxLevel(UpgradeType type) const;
    // The price of the next level; -1 at the top level or while the shop is closed.
    int PriceOfNext(UpgradeType type) const;
    bool CanBuy(UpgradeType type) const;
    // Buys one level: takes the price, writes the wallet and applies the level to the squad.
    BuyResult TryBuy(UpgradeType type);

    // As a level begins (the squad freshly initialised, before play): gives the squad the bought
    // levels through its own parameters. With every level at 0 it changes nothing. The squad is
    // remembered, so a level bought on the title reaches it at once.
    void ApplyUpgrades(NeoPlayer& squad);
    // The starting values the squad has with the bought levels (fire interval, range, tanks).
    int StartTanks() const;
    float StartFireRate() const;
    float StartFireDistance() const;
    // One of the three above, by upgrade.
    float StartValue(UpgradeType type) const;
    // The shop has a valid table.
    static bool IsShopOpen();

    // At a level's result, before the save is written: banks the coins, keeps the multiplier.
    void RecordResult(bool cleared, int earned, int multiplier);
    bool HasResult() const { return m_HasResult; }
    bool LastCleared() const { return m_LastCleared; }
    int LastEarned() const { return m_LastEarned; }
    int LastMultiplier() const { return m_LastMultiplier; }

    // The level-end multiplier of the segment the squad stands in ("x3" gives 3); 0 before the
    // first segment or without one.
    static int MultiplierReached(const LeSGenerator& levelEnd, float squadWorldZ);

private:
    // Brings the remembered squad up to the wallet's levels.
    void RefreshSquad();

    Wallet m_Wallet;
    bool m_IsLoaded = false;
    // The file the wallet came from exists but did not read: its bytes may hold coins, so the
    // next write keeps them aside first.
    bool m_KeepUnreadableFile = false;

    engine::Ref<NeoPlayer> m_Squad;
    bool m_HasBase = false;
    float m_BaseFireRate = 0.0f;
    float m_BaseFireDistance = 0.0f;
    UpgradeLevels m_Applied{};

    bool m_HasResult = false;
    bool m_LastCleared = false;
    int m_LastEarned = 0;
    int m_LastMultiplier = 0;
};

} // namespace convoy
