/*
 * Reads and writes two sets of members, the player's settings and the window's, in one JSON file.
 * Both loads go through LoadMembers, which starts from the defaults. Both saves go through
 * SaveMembers, which reads the file again and lays the given members over it, so saving one set
 * leaves the other as a readable file had it.
 */
#include "content/ui/PlayerSettings.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

namespace convoy::content {

std::string PlayerSettings::DefaultPath() {
    return engine::Application::persistentDataPath() + "/settings.json";
}

PlayerSettings PlayerSettings::Load(const std::string& path) {
    return LoadMembers<PlayerSettings>(path);
}

PlayerSettings::Window PlayerSettings::LoadWindow(const std::string& path) {
    return LoadMembers<Window>(path);
}

bool PlayerSettings::Save(const std::string& path, const PlayerSettings& settings) {
    return SaveMembers(path, engine::JsonValue::parse(engine::Json::ToJson(settings)));
}

bool PlayerSettings::SaveWindow(const std::string& path, const Window& window) {
    return SaveMembers(path, engine::JsonValue::parse(engine::Json::ToJson(window)));
}

template <class T> T PlayerSettings::LoadMembers(const std::string& path) {
    T settings;
    if (!engine::File::Occupied(path)) return settings;
    std::string text, error;
    if (!engine::File::ReadAllText(path, text, &error, engine::File::PLAYER_FILE_MAX_BYTES) ||
        !engine::Json::FromJson(text, settings, &error))
        engine::Log::Warning("Settings file '" + path + "' could not be read (" + error +
                             "); using the defaults");
    return settings;
}

bool PlayerSettings::SaveMembers(const std::string& path, const engine::JsonValue& own) {
    // Members written by other parts of the game (sound, haptics) stay as they are.
    engine::JsonValue doc = engine::JsonValue::object();
    std::string text, error;
    if (engine::File::Occupied(path)) {
        engine::JsonValue old;
        // Valid JSON that is not an object, such as a list, also takes the else branch; no parse
        // error describes it, hence the text filled in there.
        if (engine::File::ReadAllText(path, text, &error, engine::File::PLAYER_FILE_MAX_BYTES) &&
            engine::Json::Parse(text, old, &error) && old.is_object()) {
            doc = std::move(old);
        } else {
            // Not ours to understand, and maybe the player's: kept, never overwritten.
            if (error.empty()) error = "not a JSON object";
            std::string kept, keepError;
            if (!engine::File::KeepUnreadable(path, kept, &keepError)) {
                engine::Log::Warning("Settings file '" + path + "' could not be read (" + error +
                                     ") nor kept aside: " + keepError);
                // Stopping here leaves the unreadable file in place instead of replacing content
                // that has no copy.
                return false;
            }
            engine::Log::Warning("Settings file '" + path + "' could not be read (" + error +
                                 "); kept it as '" + kept + "' and started a fresh one");
        }
    }
    // If the file holds windowWidth 800 and soundOn false, saving soundOn true changes that member
    // and leaves windowWidth at 800.
    for (const auto& [key, value] : own.items())
        doc[key] = value;

    const std::string directory = std::filesystem::path(path).parent_path().string();
    // The first failing step skips the rest, so writing starts only once the directory exists and
    // the whole text is built. A bare file name has no directory to create.
    if ((!directory.empty() && !engine::File::CreateDirectories(directory, &error)) ||
        !engine::Json::Dump(doc, text, &error) || !engine::File::WriteAllTextAtomic(path, text, &error)) {
        engine::Log::Warning("Settings file '" + path + "' could not be written: " + error);
        return false;
    }
    return true;
}

} // namespace convoy::content
