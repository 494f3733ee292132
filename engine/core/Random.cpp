/*
 * Draws random numbers, points, rotations and colours from one process-wide generator state.
 * GlobalState seeds that state on first use from the random device and the clock, and InitState or
 * SetState replaces it to make the sequence repeatable. NextUInt is the step that advances it;
 * value and both Range overloads shape its output, and the geometric and colour methods build on
 * those. Because they share one sequence, adding, removing or reordering a draw shifts the results
 * that follow.
 */
#include "engine/core/Random.h"

#include "engine/core/Mathf.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {

// Advances x through the reference, so successive calls on one seed give different words.
uint32_t SplitMix32(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

Random::State StateFromSeed(uint32_t seed) {
    Random::State s{SplitMix32(seed), SplitMix32(seed), SplitMix32(seed), SplitMix32(seed)};
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s0 = 1; // the all-zero state would only ever produce zeros
    return s;
}

Random::State& GlobalState() {
    static Random::State state = [] {
        std::random_device device;
        const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return StateFromSeed(device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32));
    }();
    return state;
}

// k must be 1 to 31: at 0 the right shift would be by 32, which is undefined.
uint32_t Rotl(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

} // namespace

void Random::InitState(int seed) {
    GlobalState() = StateFromSeed(static_cast<uint32_t>(seed));
}

Random::State Random::GetState() {
    return GlobalState();
}

void Random::SetState(const State& state) {
    GlobalState() = state;
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0) GlobalState().s0 = 1;
}

uint32_t Random::NextUInt() {
    State& s = GlobalState();
    // The xoshiro128** step. The output and t both need s1 as it was before the update.
    const uint32_t result = Rotl(s.s1 * 5u, 7) * 9u;
    const uint32_t t = s.s1 << 9;
    s.s2 ^= s.s0;
    s.s3 ^= s.s1;
    s.s1 ^= s.s2;
    s.s0 ^= s.s3;
    s.s2 ^= t;
    s.s3 = Rotl(s.s3, 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without a draw, leaving the state untouched.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the difference can reach 2^32 - 1 and overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-and-reject: no modulo bias, rarely more than one draw.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        // This equals 2^32 mod span. For span 6 it is 4, so low words 0 to 3 are redrawn and each
        // result keeps an equal share of draws.
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    // The high word is the offset: a draw of 0xC0000000 with span 6 gives 4.5 * 2^32, hence 4.
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 are reachable and every step is exact in a float.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    const float r = min + (max - min) * value();
    // min + (max - min) can round past max.
    return Mathf::Clamp(r, Mathf::Min(min, max), Mathf::Max(min, max));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x is drawn before y. Points outside the circle are
        // redrawn, so the number of draws varies.
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    // Uniform height and longitude give a uniform point on the sphere (Archimedes).
    const float z = Range(-1.0f, 1.0f);
    const float longitude = value() * 2.0f * Mathf::PI;
    // Radius of the circle at height z, for example 0.8 at z = 0.6.
    const float radius = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * PortableMath::Cos(longitude), radius * PortableMath::Sin(longitude), z};
}

Quaternion Random::rotation() {
    // Shoemake's uniform random unit quaternion.
    const float u1 = value();
    const float a = value() * 2.0f * Mathf::PI;
    const float b = value() * 2.0f * Mathf::PI;
    // The squares of s1 and s2 sum to 1, which gives the quaternion unit length.
    const float s1 = std::sqrt(1.0f - u1), s2 = std::sqrt(u1);
    return Quaternion::Normalize({s1 * PortableMath::Sin(a), s1 * PortableMath::Cos(a),
                                  s2 * PortableMath::Sin(b), s2 * PortableMath::Cos(b)});
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order, and each draw happens even when its limits are
    // equal.
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return c;
}

} // namespace engine
