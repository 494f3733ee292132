#pragma once
// Scales a root canvas so a layout authored at one resolution fits every screen.
//
// ScaleWithScreenSize (the default here, for portrait layouts authored at 1080x1920):
//   the scale blends, in log space, between width/refWidth and height/refHeight by
//   matchWidthOrHeight (0 = match width, 1 = match height); Expand takes the smaller
//   ratio (all of the layout stays visible), Shrink the larger.
// ConstantPixelSize: a fixed scaleFactor.
// ConstantPhysicalSize: canvas units are physical units (1 unit = 1/96 inch by default).
#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;      // ConstantPixelSize
    float physicalUnitDpi = 96.0f; // ConstantPhysicalSize: dpi one canvas unit per pixel matches
    float referencePixelsPerUnit = 100.0f;

    // Screen pixels per canvas unit for a screen of the given size and dpi.
    float ComputeScaleFactor(float screenWidth, float screenHeight, float dpi) const;
    // The same for the current screen.
    float CurrentScaleFactor() const;

private:
    struct Blend {
        bool known = false;
        float wr = 0, hr = 0, match = 0, factor = 1;
    };
    mutable Blend m_Blend;
};

} // namespace engine
