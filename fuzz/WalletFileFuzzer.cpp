// The wallet file through a load, the shop's clamp to its table, a level's result, a purchase,
// a write and a reload, as the title and each level result do.
//
// Input: the bytes of wallet.json. Findings besides crashes: a loaded wallet with negative coins
// or levels, or levels above the shop's top; the write fails in a healthy directory; the reload
// differs from what was written; a file the load could not read is not kept byte for byte
// beside the fresh one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzWorld.h"
#include "ScratchDir.h"
#include "engine/core/Application.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/data/UpgradeDataTable.h"
#include "game/meta/Wallet.h"
#include "game/meta/WalletManager.h"

using namespace convoy;

namespace {

WalletManager& MakeManager() {
    return engine::SceneObject::Create("wallet").AddComponent<WalletManager>();
}

void CheckSane(const Wallet& wallet, const UpgradeDataTable& table) {
    if (wallet.Money() < 0 || wallet.BestBonus() < 0) fuzz::Finding("a loaded wallet holds a negative count");
    for (UpgradeType type : ALL_UPGRADES)
        if (wallet.Level(type) < 0 || wallet.Level(type) > table.MaxLevel(type))
            fuzz::Finding("a loaded wallet's level is outside the shop's levels");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzWorld world;
    const auto dir = fuzz::ScratchDir::Fresh() / "data";
    fuzz::ScratchDir::Write(dir / "wallet.json", bytes);
    engine::Application::SetPersistentDataPath(dir.string());
    // The shop's own table, as the game ships it.
    engine::Resources::SetRoot(std::string(CONVOY_SOURCE_DIR) + "/assets/Resources");
    UpgradeDataTable& table = engine::SceneObject::Create("upgrades").AddComponent<UpgradeDataTable>();
    if (!world.StepUntil([&] { return table.IsLoadDone(); }, 5) || !table.IsLoadComplete())
        fuzz::Finding("the built-in upgrade table did not load");

    Wallet parsed;
    std::vector<std::string> warnings;
    std::string error;
    const bool readable = Wallet::FromJson(bytes, parsed, warnings, error);

    WalletManager& first = MakeManager();
    first.Load();
    first.ClampToTable(table);
    CheckSane(first.GetWallet(), table);
    // A cleared level banks its coins; the shop sells what the wallet can pay for.
    first.RecordResult(true, 150, 3);
    for (UpgradeType type : ALL_UPGRADES)
        first.TryBuy(type);
    CheckSane(first.GetWallet(), table);
    const std::string written = first.GetWallet().ToJson();
    if (!first.Save()) fuzz::Finding("the write failed in a healthy directory");
    if (!readable && !bytes.empty() && !fuzz::ScratchDir::KeptAside(dir, "wallet.json", bytes))
        fuzz::Finding("an unreadable wallet was replaced without keeping its bytes");

    engine::Destroy(first.sceneObject());
    world.Step();
    const int before = world.warnings();
    WalletManager& second = MakeManager();
    second.Load();
    if (world.warnings() != before) fuzz::Finding("the game's own wallet did not read back as written");
    if (second.GetWallet().ToJson() != written) fuzz::Finding("the wallet read back different");
    return 0;
}
