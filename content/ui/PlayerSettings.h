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
};

} // namespace convoy::content
