#pragma once
// The data directory of the page lives in IndexedDB: the page mounts it (emscripten's IDBFS)
// and reads it back before the game starts; the game's writes land in memory and are copied
// out here, one copy at a time, after the frame that made them and when the page is hidden.
// Until a copy that began after a write has finished, Storage does not call the write kept.
#include <string>

namespace engine {

class WebStorage {
public:
    // Turns on deferred keeping when `dataDir` is an IndexedDB mount; false when it is not.
    static bool Start(const std::string& dataDir);
    // Starts a copy when writes are waiting and none is under way.
    static void AfterFrame();
};

} // namespace engine
