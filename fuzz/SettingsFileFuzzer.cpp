// The settings file through a load, a write and a reload, as the title's switches do.
//
// Input: the bytes of settings.json. Findings besides crashes: the write fails in a healthy
// directory; the reload differs from what was written; a member the game does not own, of a
// file it could read, is changed or dropped by the write.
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

    PlayerSettings settings = PlayerSettings::Load(path.string());
    const bool readable = world.warnings() == 0;
    // The player flips both switches.
    settings.soundOn = !settings.soundOn;
    settings.holdHintDone = !settings.holdHintDone;
    if (!PlayerSettings::Save(path.string(), settings))
        fuzz::Finding("the write failed in a healthy directory");

    const PlayerSettings reloaded = PlayerSettings::Load(path.string());
    if (world.warnings() != (readable ? 0 : 1)) fuzz::Finding("the game's own settings did not read back");
    if (reloaded.soundOn != settings.soundOn || reloaded.holdHintDone != settings.holdHintDone)
        fuzz::Finding("the settings read back different");

    // Members of other parts of the game survive, as long as the file was one the game could read.
    if (!readable) return 0;
    const engine::JsonValue before = engine::JsonValue::parse(bytes, nullptr, false);
    const engine::JsonValue after = engine::JsonValue::parse(fuzz::ScratchDir::Read(path), nullptr, false);
    if (!after.is_object()) fuzz::Finding("the written settings are not a JSON object");
    if (!before.is_object()) return 0;
    for (const auto& [key, value] : before.items()) {
        if (key == "soundOn" || key == "holdHintDone") continue;
        if (!after.contains(key) || after[key] != value)
            fuzz::Finding("the write changed member \"" + key + "\"");
    }
    return 0;
}
