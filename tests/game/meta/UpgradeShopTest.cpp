/*
 * Follows the upgrade shop from its price table to the squad: rows are parsed and validated, the
 * wallet buys levels with earned money, and the levels change the number of tanks and the guns.
 * The table tests cover the rules, the shipped table and a missing one. The shop tests hand fixed
 * rows to the table instead, so prices and effects can be worked out by hand. A level begins with
 * the squad's initialisation, and the bought levels are applied on top of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/scene/SceneObject.h"
#include "game/character/SquadFixture.h"
#include "game/data/UpgradeDataTable.h"
#include "game/meta/WalletManager.h"

using convoy::UpgradeDataTable;
using convoy::UpgradeType;
using convoy::WalletManager;

namespace {

// Takes comma-separated rows and wraps them in the object that the table is read from. Only the
// JSON is checked here: rows that break the table's rules must still parse, so that Validate can
// judge them. The function returns a value, which rules out the fatal ASSERT macros.
UpgradeDataTable::TableRecord Parse(const std::string& elements) {
    UpgradeDataTable::TableRecord table;
    std::string error;
    EXPECT_TRUE(engine::Json::FromJson("{\"Elements\": [" + elements + "]}", table, &error)) << error;
    return table;
}

// The number of prices is the top level in the table: 5, 3 and 1. The repeated 60 is allowed,
// since a price is refused only when it falls below the one before it.
constexpr const char* kRows = R"({"Upgrade": "start_tanks", "Step": 1, "Prices": [100, 250, 400, 600, 900]},
    {"Upgrade": "fire_rate", "Step": 0.05, "Prices": [60, 60, 90]},
    {"Upgrade": "fire_range", "Step": 5, "Prices": [50]})";

TEST(UpgradeDataTableTest, RefusesATableThatBreaksItsRulesAndSaysWhere) {
    struct Case {
        const char* name;
        std::string rows;
        const char* error; // part of the message; empty: valid
    };
    // Three valid rows, one for each upgrade. Each faulty case changes, adds or leaves out a
    // single row, so just one rule is broken at a time.
    const std::string fire = R"({"Upgrade": "fire_rate", "Step": 0.05, "Prices": [60]})";
    const std::string range = R"({"Upgrade": "fire_range", "Step": 5, "Prices": [50]})";
    const std::string tanks = R"({"Upgrade": "start_tanks", "Step": 1, "Prices": [100]})";
    // Rows are counted from 1 in the messages: with three good rows in front, the added one is row
    // 4, and the second fire_rate refers back to row 2.
    const Case cases[] = {
        {"valid", kRows, ""},
        {"unknown upgrade",
         tanks + "," + fire + "," + range + R"(, {"Upgrade": "laser", "Step": 1, "Prices": [1]})",
         "row 4 ('laser'): Upgrade is none of"},
        {"twice", tanks + "," + fire + "," + range + "," + fire,
         "row 4 ('fire_rate'): the upgrade already has row 2"},
        {"missing", tanks + "," + fire, "no row for 'fire_range'"},
        {"no step", R"({"Upgrade": "start_tanks", "Prices": [100]},)" + fire + "," + range,
         "Step must be above 0"},
        {"half a tank", R"({"Upgrade": "start_tanks", "Step": 1.5, "Prices": [100]},)" + fire + "," + range,
         "whole number of tanks"},
        {"no prices", R"({"Upgrade": "start_tanks", "Step": 1, "Prices": []},)" + fire + "," + range,
         "Prices is empty"},
        {"free level", R"({"Upgrade": "start_tanks", "Step": 1, "Prices": [100, 0]},)" + fire + "," + range,
         "price of level 2 must be above 0"},
        {"falling price",
         R"({"Upgrade": "start_tanks", "Step": 1, "Prices": [100, 90]},)" + fire + "," + range,
         "price of level 2 is below the one before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<int, convoy::UPGRADE_COUNT> rowOf{};
        std::string error;
        const bool valid = UpgradeDataTable::Validate(Parse(c.rows), rowOf, error);
        EXPECT_EQ(valid, std::string(c.error).empty()) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(UpgradeDataTableTest, ShippedTableLoadsAndPricesRise) {
    testing_support::TestWorld world;
    auto& table = engine::SceneObject::Create("Tables").AddComponent<UpgradeDataTable>();
    engine::LogCapture log;
    // Loading takes world steps. Done is also reached when loading fails, so success is asserted
    // separately on the next line.
    ASSERT_TRUE(world.StepUntil([&] { return table.IsLoadDone(); }));
    ASSERT_TRUE(table.IsLoadComplete());
    EXPECT_TRUE(log.Entries().empty());
    for (UpgradeType type : convoy::ALL_UPGRADES) {
        ASSERT_GE(table.MaxLevel(type), 1);
        // PriceOfNext takes the level already owned, so level 1 asks for the second price and is
        // compared with the first. The rise must be strict here, which is more than Validate
        // demands.
        for (int level = 1; level < table.MaxLevel(type); ++level)
            EXPECT_GT(table.PriceOfNext(type, level), table.PriceOfNext(type, level - 1));
        // At the top level there is nothing left to buy, and -1 stands for no price.
        EXPECT_EQ(table.PriceOfNext(type, table.MaxLevel(type)), -1);
    }
}

TEST(UpgradeDataTableTest, AMissingTableClosesTheShopWithAWarning) {
    testing_support::TestWorld world;
    testing_support::TempDir dir;
    // The resource root is moved to an empty directory before the component exists, so its load
    // cannot find the table.
    engine::Resources::SetRoot(dir.str());
    auto& table = engine::SceneObject::Create("Tables").AddComponent<UpgradeDataTable>();
    engine::LogCapture log;
    ASSERT_TRUE(world.StepUntil([&] { return table.IsLoadDone(); }));
    EXPECT_FALSE(table.IsLoadComplete());
    // Without a table even the first level has no price, the same answer as at the top level, so
    // nothing can be bought.
    EXPECT_EQ(table.PriceOfNext(UpgradeType::StartTanks, 0), -1);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].message.find("the shop is closed"), std::string::npos);
}

// A squad of four units with the two-kind fixture table (kind 1: interval 0.1..0.5, range
// 20..60), the shop's table above and a wallet.
class ShopTest : public testing::Test {
protected:
    ShopTest() {
        // The path has to be set before the wallet loads, or it would read from another directory.
        // The table is given its rows directly and needs no world steps.
        engine::Application::SetPersistentDataPath(squad.dir.str());
        table = &engine::SceneObject::Create("Upgrades").AddComponent<UpgradeDataTable>();
        EXPECT_TRUE(table->SetTable(Parse(kRows), "test"));
        wallet = &engine::SceneObject::Create("Wallet").AddComponent<WalletManager>();
        wallet->Load();
    }
    // As a new level begins: the squad is initialised, then the bought levels are applied.
    void BeginLevel() {
        squad.player->Init(squad.lanes);
        squad.player->SetControlActive(false);
        wallet->ApplyUpgrades(*squad.player);
    }
    // A unit counts only when both its own state and its scene object are active.
    int LiveUnits() const {
        int live = 0;
        for (auto* unit : squad.units)
            live += unit->IsActive() && unit->sceneObject().activeSelf() ? 1 : 0;
        return live;
    }
    // Goes through the result of a level, which adds the coins in memory without writing the
    // wallet file.
    void Earn(int coins) { wallet->RecordResult(true, coins, 1); }

    // Holds the units, the player and the temporary directory that the constructor body uses, so
    // it must be built before that body runs.
    squad_test::Squad squad{4};
    UpgradeDataTable* table = nullptr;
    WalletManager* wallet = nullptr;
};

// Tests both sides of the first price of 100: 99 coins are refused with nothing taken, and one
// more coin makes the purchase succeed and leaves 0.
TEST_F(ShopTest, BuyingTakesThePriceOnlyWhenTheWalletHoldsIt) {
    BeginLevel();
    Earn(99);
    EXPECT_FALSE(wallet->CanBuy(UpgradeType::StartTanks));
    EXPECT_EQ(wallet->TryBuy(UpgradeType::StartTanks), WalletManager::BuyResult::TooPoor);
    EXPECT_EQ(wallet->GetWallet().Money(), 99);
    EXPECT_EQ(wallet->GetWallet().Level(UpgradeType::StartTanks), 0);
    // Neither earning nor a refused purchase writes the file.
    EXPECT_FALSE(engine::File::Exists(WalletManager::GetWalletPath()));

    Earn(1);
    EXPECT_EQ(wallet->TryBuy(UpgradeType::StartTanks), WalletManager::BuyResult::Bought);
    EXPECT_EQ(wallet->GetWallet().Money(), 0);
    EXPECT_EQ(wallet->GetWallet().Level(UpgradeType::StartTanks), 1);
    EXPECT_EQ(wallet->PriceOfNext(UpgradeType::StartTanks), 250);
    // Bought on the title, it reaches the squad waiting there at once, and the file holds it.
    EXPECT_EQ(LiveUnits(), 2);
    // A second manager has only the file to go by, so the level it reports shows that the purchase
    // was saved.
    auto& reread = engine::SceneObject::Create("Reread").AddComponent<WalletManager>();
    reread.Load();
    EXPECT_EQ(reread.GetWallet().Level(UpgradeType::StartTanks), 1);

    // The range has a single price of 50, so the second attempt is refused at the top level and
    // takes nothing: 1000 - 50 = 950.
    Earn(1000);
    EXPECT_EQ(wallet->TryBuy(UpgradeType::FireRange), WalletManager::BuyResult::Bought);
    EXPECT_EQ(wallet->TryBuy(UpgradeType::FireRange), WalletManager::BuyResult::TopLevel);
    EXPECT_EQ(wallet->GetWallet().Money(), 950);
}

TEST_F(ShopTest, StartingTankLevelsGiveThatManyLiveTanksInTheirFormation) {
    BeginLevel();
    // Four units: at most three tanks beyond the first, whatever the table offers.
    EXPECT_EQ(wallet->MaxLevel(UpgradeType::StartTanks), 3);
    for (int level = 0; level <= 3; ++level) {
        SCOPED_TRACE(level);
        // Covers each round's price: 100, 250 and 400 for the three levels.
        Earn(1000);
        if (level > 0) {
            ASSERT_EQ(wallet->TryBuy(UpgradeType::StartTanks), WalletManager::BuyResult::Bought);
        }
        // Starting the level again shows that the tanks come from the stored levels and not just
        // from the immediate effect of the purchase.
        BeginLevel();
        const int tanks = 1 + level;
        EXPECT_EQ(squad.player->TankCount(), tanks);
        EXPECT_EQ(LiveUnits(), tanks);
        // Formation `tanks - 1`: slots 1.5 apart, units of width 1.
        EXPECT_FLOAT_EQ(squad.formation->Width(), 1.5f * static_cast<float>(tanks - 1) + 1.0f);
        for (int i = 0; i < tanks; ++i) {
            // Slots are centred on 0. Three tanks stand at -1.5, 0 and 1.5 with a width of 4; four
            // stand at -2.25, -0.75, 0.75 and 2.25 with a width of 5.5.
            const float slot = 1.5f * (static_cast<float>(i) - static_cast<float>(tanks - 1) * 0.5f);
            EXPECT_FLOAT_EQ(squad.units[static_cast<std::size_t>(i)]->transform().localPosition().x, slot);
        }
    }
}

// The fire rate value is an interval, so its step is subtracted: two levels take 0.5 to 0.4. One
// range level adds 5 to 20. Units that are not live yet get the values too.
TEST_F(ShopTest, GunLevelsSetTheStartingIntervalAndRangeOfEveryUnit) {
    Earn(1000);
    ASSERT_EQ(wallet->TryBuy(UpgradeType::FireRate), WalletManager::BuyResult::Bought);
    ASSERT_EQ(wallet->TryBuy(UpgradeType::FireRate), WalletManager::BuyResult::Bought);
    ASSERT_EQ(wallet->TryBuy(UpgradeType::FireRange), WalletManager::BuyResult::Bought);
    BeginLevel();
    for (auto* unit : squad.units) {
        EXPECT_FLOAT_EQ(unit->GetFireRate(), 0.5f - 2 * 0.05f);
        EXPECT_FLOAT_EQ(unit->GetFireDistance(), 20.0f + 5.0f);
    }
}

// The baseline for the tests above: applying a wallet without levels must leave one tank and the
// fixture's starting interval and range.
TEST_F(ShopTest, WithNoLevelsTheSquadIsLeftAsInitialised) {
    BeginLevel();
    EXPECT_EQ(squad.player->TankCount(), 1);
    EXPECT_EQ(LiveUnits(), 1);
    for (auto* unit : squad.units) {
        EXPECT_FLOAT_EQ(unit->GetFireRate(), 0.5f);
        EXPECT_FLOAT_EQ(unit->GetFireDistance(), 20.0f);
    }
}

} // namespace
