#pragma once
// What a virtual camera asks of the output camera's projection.
#include "engine/core/Mathf.h"

namespace engine {

struct LensSettings {
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units, for orthographic cameras
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float dutch = 0.0f;             // roll about the view axis, degrees

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        t = Mathf::Clamp01(t);
        return {Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t),
                Mathf::LerpUnclamped(a.orthographicSize, b.orthographicSize, t),
                Mathf::LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t),
                Mathf::LerpUnclamped(a.farClipPlane, b.farClipPlane, t),
                Mathf::LerpUnclamped(a.dutch, b.dutch, t)};
    }
};

} // namespace engine
