/*
 * Keeps the settings as JSON. Load starts from a default-built struct and fills it from the file,
 * while Save reads the old document first, lays this struct's members over it and writes the whole
 * back.
 */
#include "content/ui/PlayerSettings.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

namespace convoy::content {

std::string PlayerSettings::DefaultPath() { return engine::Application::persistentDataPath() + "/settings.json"; }

PlayerSettings PlayerSettings::Load(const std::string& path) {
    PlayerSettings settings;
    if (!engine::File::Exists(path)) return settings;
    std::string text, error;
    if (!engine::File::ReadAllText(path, text, &error) || !engine::Json::FromJson(text, settings, &error))
        engine::Log::Warning("Settings file '" + path + "' could not be read (" + error + "); using the defaults");
    return settings;
}

bool PlayerSettings::Save(const std::string& path, const PlayerSettings& settings) {
    // Members written by other parts of the game (sound, haptics) stay as they are.
    engine::JsonValue doc = engine::JsonValue::object();
    std::string text, error;
    if (engine::File::Exists(path) && engine::File::ReadAllText(path, text)) {
        // Parsed without exceptions: broken text gives no object, so doc stays empty and the file
        // is rebuilt from this struct alone.
        engine::JsonValue old = engine::JsonValue::parse(text, nullptr, false);
        if (old.is_object()) doc = std::move(old);
    }
    const engine::JsonValue own = engine::JsonValue::parse(engine::Json::ToJson(settings));
    // Own members win over old ones: saving soundOn false over a file with soundOn true and a
    // volume of 3 changes soundOn and keeps the volume.
    for (const auto& [key, value] : own.items()) doc[key] = value;

    const std::string directory = std::filesystem::path(path).parent_path().string();
    // A bare file name has no directory to create; if creating one fails, the write is not tried.
    if ((!directory.empty() && !engine::File::CreateDirectories(directory, &error)) ||
        !engine::File::WriteAllTextAtomic(path, doc.dump(), &error)) {
        engine::Log::Warning("Settings file '" + path + "' could not be written: " + error);
        return false;
    }
    return true;
}

} // namespace convoy::content
