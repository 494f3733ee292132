/*
 * Turns a noise profile into an offset for one moment: every layer gives one wave per axis, and
 * the waves are summed. No state is kept between calls, so equal inputs give equal noise.
 */
#include "engine/camera/NoiseSettings.h"

#include <cmath>
#include <cstdint>

#include "engine/core/PortableMath.h"

namespace engine {

namespace {

// Gradient in [-1, 1] for a lattice point; a fixed integer hash keeps runs repeatable.
float Gradient(std::int64_t i) {
    auto h = static_cast<std::uint32_t>(i * 0x9E3779B1u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h) / 2147483647.5f - 1.0f;
}

float Wave(const NoiseSettings::NoiseParams& p, float time, float offset) {
    if (p.amplitude == 0.0f) return 0.0f;
    // The offset is added before scaling, so it is in seconds. A frequency of 0 pins the phase at
    // 0, where both shapes return 0.
    const float phase = (time + offset) * p.frequency;
    switch (p.shape) {
    case NoiseSettings::Shape::Sine:
        return p.amplitude * PortableMath::Sin(2.0f * Mathf::PI * phase);
    case NoiseSettings::Shape::Perlin: return p.amplitude * NoiseSettings::PerlinNoise1D(phase);
    }
    return 0.0f;
}

} // namespace

float NoiseSettings::PerlinNoise1D(float x) {
    // Floor, not truncation, keeps f in [0, 1) below zero: x = -0.25 gives cell -1 and f = 0.75.
    const float cell = std::floor(x);
    const float f = x - cell;
    const auto i = static_cast<std::int64_t>(cell);
    // The slope is zero at f = 0 and f = 1, so neighbouring cells join smoothly.
    const float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    const float a = Gradient(i) * f;
    const float b = Gradient(i + 1) * (f - 1.0f);
    // One-dimensional gradient noise peaks at 0.5; scale it to the full range.
    return Mathf::Clamp(2.0f * (a + (b - a) * fade), -1.0f, 1.0f);
}

Vector3 NoiseSettings::GetCombinedFilterResults(const std::vector<TransformNoiseParams>& layers, float time,
                                                const Vector3& timeOffsets) {
    Vector3 sum;
    for (const auto& layer : layers) {
        sum.x += Wave(layer.x, time, timeOffsets.x);
        sum.y += Wave(layer.y, time, timeOffsets.y);
        sum.z += Wave(layer.z, time, timeOffsets.z);
    }
    return sum;
}

} // namespace engine
