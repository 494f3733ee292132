#pragma once
// The engine's global random stream (xoshiro128**). Seeded unpredictably at start-up; call InitState for
// a repeatable sequence, or save and restore State around code that must not disturb the stream.
// Main thread only, like the rest of the game loop.
#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace engine {

class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    static State GetState();
    static void SetState(const State& state);

    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends inclusive (also when max < min).
    static float Range(float min, float max);
    // [0, 1], both ends inclusive.
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Uniformly distributed over all orientations.
    static Quaternion rotation();
    // Hue, saturation, value and alpha each drawn uniformly from their range.
    static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0,
                          float saturationMax = 1, float valueMin = 0, float valueMax = 1, float alphaMin = 1,
                          float alphaMax = 1);

    // The next raw 32 bits of the stream.
    static uint32_t NextUInt();
};

} // namespace engine
