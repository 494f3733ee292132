// The settings file through a load, a write and a reload, as the title's switches do.
//
// Input: the bytes of settings.json. Findings besides crashes: the write fails in a healthy
// directory; the reload differs from what was written; a member the game does not own is
// changed or dropped by the write; a file that is no JSON object is not kept byte for byte
// beside the fresh one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "ScratchDir.h"
#include "content/ui/PlayerSettings.h"
#include "engine/io/Json.h"

using convoy::content::PlayerSettings;
using namespace convoy;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzWorld world;
    const auto path = fuzz::ScratchDir::Fresh() / "data" / "settings.json";
    fuzz::ScratchDir::Write(path, bytes);

    // Whether the game can make sense of the file at all (its own bounds on depth and size).
    engine::JsonValue before;
    const bool object = engine::Json::Parse(bytes, before) && before.is_object();

    PlayerSettings settings = PlayerSettings::Load(path.string());
    // The player flips both switches.
    settings.soundOn = !settings.soundOn;
    settings.holdHintDone = !settings.holdHintDone;
    if (!PlayerSettings::Save(path.string(), settings))
        fuzz::Finding("the write failed in a healthy directory");
    if (!object && !bytes.empty() && !fuzz::ScratchDir::KeptAside(path.parent_path(), "settings.json", bytes))
        fuzz::Finding("unreadable settings were replaced without keeping their bytes");

    const int warnings = world.warnings();
    const PlayerSettings reloaded = PlayerSettings::Load(path.string());
    if (world.warnings() != warnings) fuzz::Finding("the game's own settings did not read back");
    if (reloaded.soundOn != settings.soundOn || reloaded.holdHintDone != settings.holdHintDone)
        fuzz::Finding("the settings read back different");

    // Members of other parts of the game survive the write.
    engine::JsonValue after;
    if (!engine::Json::Parse(fuzz::ScratchDir::Read(path), after) || !after.is_object())
        fuzz::Finding("the written settings are not a JSON object");
    if (!object) return 0;
    for (const auto& [key, value] : before.items()) {
        if (key == "soundOn" || key == "holdHintDone") continue;
        if (!after.contains(key) || after[key] != value)
            fuzz::Finding("the write changed member \"" + key + "\"");
    }
    return 0;
}
