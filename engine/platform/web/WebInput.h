#pragma once
// What the page's events mean to the game: each touch on the canvas is a touch of its own,
// known by the browser's identifier for as long as it is down; the mouse's left button acts as
// the first finger (a desktop browser plays like a phone). Touch events are taken from the
// page (no scrolling, zooming or copied mouse events). When the page is hidden the game pauses
// (time scale 0) and every finger is lifted where it was; when it shows again the game resumes
// at the time scale it had.
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class WebInput {
public:
    // Registers the touch and mouse callbacks on the canvas (a CSS selector) and the document.
    void Install(const char* canvas);
    // Sets the input modes the page needs; again after an engine reset forgot them.
    static void Configure();
    // Canvas size in CSS pixels and in drawing-buffer pixels.
    void SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight);

    bool paused() const { return m_Paused; }
    // The page's visibility (WebPlatform listens for it).
    void SetHidden(bool hidden);
    void LiftAll();

    // Page events, in CSS pixels from the canvas's top-left corner.
    void TouchDown(long identifier, double x, double y);
    void TouchMove(long identifier, double x, double y);
    void TouchUp(long identifier, double x, double y, bool cancelled);
    void MouseMove(double x, double y);
    void MouseButton(int button, bool down, double x, double y);

private:
    struct Finger {
        long identifier;
        int pointer;
        Vector2 position;
    };
    Vector2 ToScreen(double x, double y) const;
    Finger* Find(long identifier);

    double m_ScaleX = 1, m_ScaleY = 1;
    int m_PixelHeight = 1;
    bool m_MouseDown = false;
    std::vector<Finger> m_Fingers;
    int m_NextPointer = 1;
    bool m_Paused = false;
    float m_SavedTimeScale = 1;
};

} // namespace engine
