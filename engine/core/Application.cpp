/*
 * Keeps the settings in one file-local State that the static accessors read and write directly.
 * Setters only record a value: Quit, for example, raises a flag that quitRequested reports until
 * Reset clears it.
 */
#include "engine/core/Application.h"

namespace engine {

namespace {
struct State {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::string persistentDataPath = ".";
    bool focused = true;
    bool quit = false;
};
State g_App;
} // namespace

int Application::targetFrameRate() { return g_App.targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { g_App.targetFrameRate = fps; }
int Application::vSyncCount() { return g_App.vSyncCount; }
// Negative counts are stored as 0, so readers never see a value below zero.
void Application::SetVSyncCount(int count) { g_App.vSyncCount = count < 0 ? 0 : count; }
const std::string& Application::persistentDataPath() { return g_App.persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { g_App.persistentDataPath = std::move(path); }
bool Application::isFocused() { return g_App.focused; }
void Application::SetFocused(bool focused) { g_App.focused = focused; }
void Application::Quit() { g_App.quit = true; }
bool Application::quitRequested() { return g_App.quit; }
const char* Application::version() {
#ifdef CONVOY_VERSION
    return CONVOY_VERSION;
#else
    return "0.0.0";
#endif
}
void Application::Reset() {
    // Copied out first because assigning a fresh State overwrites the path with its default.
    std::string keep = g_App.persistentDataPath;
    g_App = State{};
    g_App.persistentDataPath = std::move(keep);
}

} // namespace engine
