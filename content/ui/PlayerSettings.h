#pragma once
// The player's own settings, in settings.json in the persistent data directory: a file of
// their own, so the save file keeps its format. Saving rewrites only the members listed
// here and keeps any others the file holds.
#include <string>

#include "engine/io/Json.h"

namespace convoy::content {

struct PlayerSettings {
    // The player has cleared a stage: the title no longer shows how to drive.
    bool holdHintDone = false;
    // Off: the game starts muted (the title's sound switch).
    bool soundOn = true;
    CONVOY_JSON_FIELDS(holdHintDone, soundOn)

    // settings.json in the persistent data directory.
    static std::string DefaultPath();
    // Defaults when the file is missing; also when it cannot be read, with a warning.
    static PlayerSettings Load(const std::string& path);
    // False (with a warning) when the file cannot be written. A file that cannot be read is kept
    // as "settings.json.bad" first.
    static bool Save(const std::string& path, const PlayerSettings& settings);

    // The game's window as the player left it, in the same file: members of their own,
    // written only by a window run, so the file of a headless run never has them.
    struct Window {
        int windowWidth = 0; // 0: never kept
        int windowHeight = 0;
        bool fullscreen = false;
        CONVOY_JSON_FIELDS(windowWidth, windowHeight, fullscreen)
    };
    static Window LoadWindow(const std::string& path);
    static bool SaveWindow(const std::string& path, const Window& window);

private:
    template <class T> static T LoadMembers(const std::string& path);
    // Writes `own` over the file's members, keeping the others.
    static bool SaveMembers(const std::string& path, const engine::JsonValue& own);
};

} // namespace convoy::content
