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
    // The game's window as the player left it: its size (0: never kept) and full screen.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    CONVOY_JSON_FIELDS(holdHintDone, soundOn, windowWidth, windowHeight, fullscreen)

    // settings.json in the persistent data directory.
    static std::string DefaultPath();
    // Defaults when the file is missing; also when it cannot be read, with a warning.
    static PlayerSettings Load(const std::string& path);
    // False (with a warning) when the file cannot be written. A file that cannot be read is kept
    // as "settings.json.bad" first.
    static bool Save(const std::string& path, const PlayerSettings& settings);
};

} // namespace convoy::content
