#pragma once
// The screen the game draws to, in pixels. Coordinates everywhere in the engine (touches,
// the mouse, the safe area, screen-space canvases) have their origin at the bottom-left
// corner with y pointing up, as mainstream engines do; a platform whose window system
// counts from the top-left converts with FromTopLeft before feeding anything in.
//
// Defaults are a 540x960 portrait phone at 96 dpi with the whole screen safe. The
// launcher's --size calls SetResolution. A reset of the engine (FrameLoop::Reset, which
// every TestWorld does) restores the defaults, so one test's screen never leaks into another.
#include "engine/core/Vector2.h"
#include "engine/input/Rect.h"

namespace engine {

// How the game's image is oriented on the device.
enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

// How the device is held; Unknown (0) until the platform has determined it.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 96.0f;

    static int width();
    static int height();
    // Never 0: platforms that cannot tell report 96, so divisions by dpi stay finite.
    static float dpi();
    // The part of the screen not covered by notches and rounded corners, in pixels.
    static Rect safeArea();
    static ScreenOrientation orientation();
    static DeviceOrientation deviceOrientation();
    // The resolution of the display the game runs on; on a phone (and in every build of
    // this game) that is the screen itself.
    static Resolution currentResolution();

    // Platform side. SetResolution also resets the safe area to the whole screen and
    // derives the orientation from the aspect (portrait when height >= width).
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi); // <= 0 means unknown
    static void SetSafeArea(const Rect& area);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetDeviceOrientation(DeviceOrientation orientation);

    // A window-system point (origin top-left, y down) in engine screen coordinates.
    static Vector2 FromTopLeft(const Vector2& topLeftPixels);

    static void Reset();
};

} // namespace engine
