// An --input script played into the game with the built-in data, from the first scene on, as
// `convoy --headless --input FILE` plays it: fingers down, moved, lifted and cancelled anywhere
// on and off the screen, on the title, during play and on the result screens.
//
// Input: the bytes of the script file (one that does not parse is left to the input target).
// Findings: crashes, sanitizer reports and hangs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "ScratchDir.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/input/ScriptedInput.h"
#include "engine/io/Resources.h"
#include "engine/scene/World.h"
#include "game/analytics/Startup.h"

using namespace convoy;
using engine::ScriptedInput;

namespace {

// Ten seconds of game time: the title, the start of play and, for a short course, its end.
constexpr int kMaxFrames = 600;
// Frames played after the script's last event, to see what it set off.
constexpr int kAfterFrames = 60;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptedInput script;
    if (!ScriptedInput::Parse(std::string_view(reinterpret_cast<const char*>(data), size), script, nullptr))
        return 0;

    fuzz::FuzzWorld world;
    const auto dataDir = fuzz::ScratchDir::Fresh() / "data";
    std::filesystem::create_directories(dataDir);
    engine::Resources::SetRoot(std::string(CONVOY_SOURCE_DIR) + "/assets/Resources");
    engine::Application::SetPersistentDataPath(dataDir.string());
    content::RegisterAll();
    Startup::Initialize();
    engine::World::Get().LoadNow(content::kFirstScene);

    script.Start();
    int after = 0;
    for (int frame = 0; frame < kMaxFrames && after < kAfterFrames; ++frame) {
        world.Step();
        if (script.finished()) ++after;
    }
    script.Stop();
    return 0;
}
