/*
 * Holds the current screen size, density, safe area and orientation, and hands them out through
 * static accessors. Getters and setters reach the shared state through State(), which first
 * restores the defaults if the engine has been reset since the last access.
 */
#include "engine/input/Screen.h"

#include <cstdint>

#include "engine/scene/FrameLoop.h"

namespace engine {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0; // unknown
    Rect safeArea{0, 0, static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    DeviceOrientation deviceOrientation = DeviceOrientation::Unknown;
};
ScreenState g_Screen;
std::uint64_t g_ResetsSeen = 0;

// After an engine reset the screen returns to its defaults, without the reset knowing about us.
ScreenState& State() {
    // Comparing counters makes the reset lazy. Setters come through here too, so a pending reset
    // is applied before their write and cannot wipe it afterwards.
    if (g_ResetsSeen != FrameLoop::resetCount()) {
        g_Screen = ScreenState{};
        g_ResetsSeen = FrameLoop::resetCount();
    }
    return g_Screen;
}
} // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() {
    const float dpi = State().dpi;
    // The fallback is applied on reading; the stored value stays as it was set.
    return dpi > 0 ? dpi : kDefaultDpi;
}
Rect Screen::safeArea() { return State().safeArea; }
ScreenOrientation Screen::orientation() { return State().orientation; }
DeviceOrientation Screen::deviceOrientation() { return State().deviceOrientation; }
Resolution Screen::currentResolution() {
    const ScreenState& s = State();
    return {s.width, s.height, 60};
}

void Screen::SetResolution(int width, int height) {
    ScreenState& s = State();
    // Sizes of zero or less become 1, so width and height stay positive.
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
    // Overwrites any earlier safe area and orientation, so call SetSafeArea and SetOrientation
    // after this.
    s.safeArea = Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    s.orientation = s.height >= s.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }
void Screen::SetDeviceOrientation(DeviceOrientation orientation) { State().deviceOrientation = orientation; }

// On a 960 pixel high screen, y = 100 from the top becomes 860; x is unchanged.
Vector2 Screen::FromTopLeft(const Vector2& p) { return {p.x, static_cast<float>(height()) - p.y}; }

void Screen::Reset() {
    // Catches up with the reset counter before the defaults are restored.
    State();
    g_Screen = ScreenState{};
}

} // namespace engine
