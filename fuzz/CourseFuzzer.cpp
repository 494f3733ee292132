// A whole course built from generated data tables and played by the built-in player for a few
// thousand frames, from the first scene on, as `convoy --headless --autoplay` plays it.
//
// Input: bytes that CourseFiles turns into the three tables, a save and a wallet. Findings
// besides crashes, sanitizer reports, hangs (-timeout) and runaway memory (-rss_limit_mb): a
// game that never starts a level and logs no error (a silent black screen).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "CourseFiles.h"
#include "FuzzWorld.h"
#include "ScratchDir.h"
#include "app/AutoPlayer.h"
#include "app/FingerEvent.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Resources.h"
#include "engine/scene/World.h"
#include "game/analytics/Startup.h"
#include "game/flow/GameManager.h"

using namespace convoy;

namespace {

constexpr int kFrames = 3000;

void Feed(const std::vector<app::FingerEvent>& events) {
    for (const app::FingerEvent& e : events) {
        const engine::Vector2 at = engine::Screen::FromTopLeft({e.x, e.y});
        switch (e.type) {
        case app::FingerEvent::Type::Down:
            engine::Input::PointerDown(0, at);
            break;
        case app::FingerEvent::Type::Move:
            engine::Input::PointerMove(0, at);
            break;
        case app::FingerEvent::Type::Up:
            engine::Input::PointerUp(0, at);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const float frameDt = in.ConsumeBool() ? 1.0f / 30.0f : 1.0f / 60.0f;
    const fuzz::CourseFiles files(in);

    fuzz::FuzzWorld world(frameDt);
    const auto& dir = fuzz::ScratchDir::Fresh();
    fuzz::ScratchDir::Write(dir / "res/DataTable/CharacterDataTable.json", files.character());
    fuzz::ScratchDir::Write(dir / "res/DataTable/StageDataTable.json", files.stage());
    fuzz::ScratchDir::Write(dir / "res/DataTable/LevelEndSequenceDataTable.json", files.levelEnd());
    std::filesystem::create_directories(dir / "data");
    if (!files.save().empty()) fuzz::ScratchDir::Write(dir / "data/savedata.json", files.save());
    if (!files.wallet().empty()) fuzz::ScratchDir::Write(dir / "data/wallet.json", files.wallet());
    // The shop's table as the game ships it.
    static const std::string upgrades = fuzz::ScratchDir::Read(
        std::string(CONVOY_SOURCE_DIR) + "/assets/Resources/DataTable/UpgradeDataTable.json");
    fuzz::ScratchDir::Write(dir / "res/DataTable/UpgradeDataTable.json", upgrades);
    engine::Resources::SetRoot((dir / "res").string());
    engine::Application::SetPersistentDataPath((dir / "data").string());

    content::RegisterAll();
    Startup::Initialize();
    engine::World::Get().LoadNow(content::kFirstScene);

    if (world.printing())
        std::fprintf(stderr,
                     "character table:\n%s\nstage table:\n%s\nlevel-end table:\n%s\nsave:\n%s\nwallet:\n%s\n",
                     files.character().c_str(), files.stage().c_str(), files.levelEnd().c_str(),
                     files.save().c_str(), files.wallet().c_str());

    app::AutoPlayer player;
    std::vector<app::FingerEvent> events;
    bool played = false;
    auto last = GameManager::GameState::None;
    for (int frame = 0; frame < kFrames; ++frame) {
        world.Step();
        if (const GameManager* game = GameManager::Instance()) {
            const auto state = game->CurrentState();
            played = played || state == GameManager::GameState::GameWait;
            if (world.printing() && state != last)
                std::fprintf(stderr, "frame %d: game state %d\n", frame + 1, static_cast<int>(state));
            last = state;
        }
        events.clear();
        player.Decide(events);
        Feed(events);
    }
    if (!played && world.errors() == 0)
        fuzz::Finding("no level started in " + std::to_string(kFrames) +
                      " frames and nothing was logged as an error");
    return 0;
}
