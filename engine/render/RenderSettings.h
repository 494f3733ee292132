#pragma once
// The scene's light and sky, read by the drawing backend each frame: one directional light,
// a flat ambient term, a vertical sky gradient behind cameras that clear to the skybox, and
// linear distance fog that fades lit surfaces into the sky colour behind them, so far road
// melts into the horizon instead of ending at the far plane.
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

struct RenderSettings {
    // The way the light travels (from the sun towards the ground).
    Vector3 sunDirection{-0.35f, -0.85f, 0.4f};
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    Color ambientColor{0.52f, 0.56f, 0.64f, 1};
    // Sky from the top of the view to its horizon line (screen fraction skyHorizonHeight).
    Color skyTopColor{0.36f, 0.62f, 0.93f, 1};
    Color skyHorizonColor{0.80f, 0.89f, 0.98f, 1};
    float skyHorizonHeight = 0.45f;
    bool fog = true;
    float fogStart = 60;
    float fogEnd = 160;

    static RenderSettings& Current();
    static void Reset();
};

} // namespace engine
