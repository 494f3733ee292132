#pragma once
// Process-wide settings the game asks of the platform: frame rate, vertical sync, the
// persistent data directory, focus and quitting. The platform layer reads them.
#include <string>

namespace engine {

class Application {
public:
    // -1 lets the platform pick its default pace.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Number of vertical blanks to wait per frame; 0 turns vertical sync off.
    static int vSyncCount();
    static void SetVSyncCount(int count);

    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static bool isFocused();
    static void SetFocused(bool focused);

    static void Quit();
    static bool quitRequested();

    static const char* version();

    static void Reset();
};

} // namespace engine
