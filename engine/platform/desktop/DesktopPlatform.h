#pragma once
// The game in a window: SDL2 with an OpenGL 3.3 core context, the GL backend, an SDL audio
// device for the mixer (silent, with one log line, when there is none) and the window's
// input (DesktopInput). Portrait at the screen's size (540x960 unless set; shrunk, keeping its
// shape, only when the desktop cannot hold it with its frame), resizable and high-DPI aware:
// the screen follows the drawable size in pixels. F11 toggles full screen; leaving it puts
// the window back at its windowed size, also where no window manager does that. Vertical sync is off; a
// frame limiter holds the game's target frame rate (60 when it sets none) by sleeping.
#include <functional>
#include <string>

#include "engine/platform/desktop/FrameCapture.h"

namespace engine {

class DesktopPlatform {
public:
    struct Config {
        std::string title = "Convoy";
        bool fullscreen = false;
        ScreenshotRequest screenshot;
        long long maxFrames = -1; // -1: until the player quits or `shouldStop` says so
        std::function<bool()> shouldStop;
        std::function<void(long long frame)> afterFrame;
    };
    struct Result {
        long long frames = 0;
        bool opened = false; // false: no window could be made (`error` says why)
        // The window as the player left it, for the next launch: its windowed size (in the
        // units the size was asked in) and whether it was in full screen.
        int windowWidth = 0;
        int windowHeight = 0;
        bool fullscreen = false;
        bool captured = false; // the screenshot was written
        std::string error;
    };
    static Result Run(const Config& config);
};

} // namespace engine
