#pragma once
// A noise profile: a data asset shared by the cameras that shake with it. Each channel is a
// sum of waves per axis; position channels are in world units (camera space), orientation
// channels in degrees (pitch, yaw, roll).
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {

struct NoiseSettings {
    enum class Shape {
        Perlin, // smooth random wander in [-1, 1]
        Sine,   // a steady sine wave
    };
    struct NoiseParams {
        float frequency = 0.0f; // cycles per second
        float amplitude = 0.0f;
        Shape shape = Shape::Perlin;
    };
    struct TransformNoiseParams {
        NoiseParams x, y, z;
    };

    std::vector<TransformNoiseParams> positionNoise;
    std::vector<TransformNoiseParams> orientationNoise;

    // Sum of all layers at `time`; `timeOffsets` shifts each axis so they do not move in step.
    static Vector3 GetCombinedFilterResults(const std::vector<TransformNoiseParams>& layers, float time,
                                            const Vector3& timeOffsets);
    // Smooth gradient noise of one variable, in [-1, 1], zero at every integer.
    static float PerlinNoise1D(float x);
};

} // namespace engine
