#pragma once
// A colour ramp over t in [0, 1]: colour keys and alpha keys are kept apart and combined on
// evaluation. Values are not clamped, so HDR colours pass through.
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode {
    Blend, // linear between neighbouring keys
    Fixed, // the first key at or after t, a step ramp
};

class Gradient {
public:
    // White, opaque everywhere.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);
    // A two-key ramp, alpha taken from the colours.
    static Gradient Linear(const Color& from, const Color& to);
    static Gradient Constant(const Color& color);

    // Keys are sorted by time (ties keep their order). Empty lists act as white and opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return m_ColorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_AlphaKeys; }
    GradientMode mode() const { return m_Mode; }
    void SetMode(GradientMode mode) { m_Mode = mode; }

    // t outside [0, 1] holds the end keys.
    Color Evaluate(float t) const;

    bool operator==(const Gradient& other) const;
    bool operator!=(const Gradient& other) const { return !(*this == other); }

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
    GradientMode m_Mode = GradientMode::Blend;
};

} // namespace engine
