/*
 * Stateless scalar helpers for game code, nearly all working on single floats. The trigonometric,
 * exponential and logarithmic calls go to PortableMath, while rounding, interpolation, angle
 * wrapping and easing are worked out here from a few small building blocks. Angle helpers reduce
 * to Repeat through DeltaAngle, interpolation clamps through Clamp01, and float-to-int conversions
 * end in ToIntSaturated. The one piece of state is the velocity that a SmoothDamp caller owns and
 * passes back in on each step.
 */
#pragma once
// Scalar maths with the conventions the game code was written against: angles in degrees at the API,
// clamped Lerp, halves-to-even rounding, Sign(0) == 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "engine/core/PortableMath.h"

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive (denormal) float, 1.401298e-45: a "non-zero" test, not a tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // Negative zero and NaN both fail the comparison and come back unchanged.
    template <class T>
    requires std::is_arithmetic_v<T>
    static constexpr T Abs(T v) { return v < T(0) ? -v : v; }

    // Mixed int/float arguments pick the common type, so Clamp(speed, 0, 10) is a float clamp.
    template <class A, class B, class... Rest>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::is_arithmetic_v<Rest> &&
              ...)) static constexpr std::common_type_t<A, B, Rest...> Min(A a, B b, Rest... rest) {
        using T = std::common_type_t<A, B, Rest...>;
        // Both sides are converted before comparing, so the comparison and the result share one
        // type. A NaN makes the test false and picks b: Min(NaN, 1) is 1, but Min(1, NaN) is NaN.
        T best = static_cast<T>(a) < static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
        ((best = static_cast<T>(rest) < best ? static_cast<T>(rest) : best), ...);
        return best;
    }
    template <class A, class B, class... Rest>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             (std::is_arithmetic_v<Rest> &&
              ...)) static constexpr std::common_type_t<A, B, Rest...> Max(A a, B b, Rest... rest) {
        using T = std::common_type_t<A, B, Rest...>;
        T best = static_cast<T>(a) > static_cast<T>(b) ? static_cast<T>(a) : static_cast<T>(b);
        ((best = static_cast<T>(rest) > best ? static_cast<T>(rest) : best), ...);
        return best;
    }
    // An empty list gives 0.
    template <class T> static constexpr T Min(std::initializer_list<T> values) {
        return values.size() == 0 ? T(0) : std::min(values);
    }
    template <class T> static constexpr T Max(std::initializer_list<T> values) {
        return values.size() == 0 ? T(0) : std::max(values);
    }

    template <class V, class L, class H>
    requires(std::is_arithmetic_v<V>&& std::is_arithmetic_v<L>&&
                 std::is_arithmetic_v<H>) static constexpr std::common_type_t<V, L, H> Clamp(V value, L min,
                                                                                             H max) {
        using T = std::common_type_t<V, L, H>;
        // NaN fails both tests below and passes through. The lower bound is tested first, so with
        // swapped bounds Clamp(5, 10, 0) gives 10.
        const T v = static_cast<T>(value);
        if (v < static_cast<T>(min)) return static_cast<T>(min);
        if (v > static_cast<T>(max)) return static_cast<T>(max);
        return v;
    }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    // Extrapolates when t leaves [0, 1]: from 0 to 10 with t = 1.5 gives 15.
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // Where value sits between a and b, clamped to [0,1]; 0 when the range is empty.
    static constexpr float InverseLerp(float a, float b, float value) {
        // The range may run downwards: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. The equality
        // test keeps the division away from zero.
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static constexpr bool Approximately(float a, float b) {
        // The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match (limit
        // 0.001). The Epsilon floor matters at zero: the comparison is strict, and without it 0
        // would not match 0. Two equal infinities do not match, because their difference is NaN.
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return PortableMath::Pow(f, p); }
    static float Exp(float p) { return PortableMath::Exp(p); }
    static float Log(float f) { return PortableMath::Log(f); }
    // Change of base from two float logarithms, each already rounded, so an exact power may miss
    // its whole number slightly.
    static float Log(float f, float base) { return PortableMath::Log(f) / PortableMath::Log(base); }
    static float Log10(float f) { return PortableMath::Log10(f); }
    static float Sin(float radians) { return PortableMath::Sin(radians); }
    static float Cos(float radians) { return PortableMath::Cos(radians); }
    static float Tan(float radians) { return PortableMath::Tan(radians); }
    static float Asin(float f) { return PortableMath::Asin(f); }
    static float Acos(float f) { return PortableMath::Acos(f); }
    static float Atan(float f) { return PortableMath::Atan(f); }
    static float Atan2(float y, float x) { return PortableMath::Atan2(y, x); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2). Done by hand rather than with
    // nearbyint so the result never depends on the floating-point environment.
    static float Round(float f) {
        // Floor goes downwards for negatives too, so frac is measured from below: -2.5 gives lower
        // -3 and frac 0.5. fmod(-3, 2) is -1, which is why oddness is tested as "not zero" and not
        // as "equals 1"; the result is -2.
        const float lower = std::floor(f);
        const float frac = f - lower; // exact for every float
        if (frac > 0.5f || (frac == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) return lower + 1.0f;
        return lower;
    }
    static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }

    // Wraps t into [0, length].
    static float Repeat(float t, float length) {
        // Floor makes negatives wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
        // absorbs rounding at the ends; a tiny negative t can round to length itself, so callers
        // must accept that value.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Folds a period of twice the length into a triangle wave: for length 3, t = 4 gives 3 -
        // |4 - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // Wrapping first leaves one case to correct. From 350 to 10 the difference -340 wraps to
        // 20; from 10 to 350 it is 340, which becomes -20. Exactly half a turn stays +180.
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing on target when it is within reach prevents overshoot and jitter around it. A
        // negative maxDelta never passes this test and moves current away from target.
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        // Within reach, the caller's own target value is returned. Otherwise the step goes along
        // the short way without wrapping: from 350 towards 10 by 5, the goal becomes 370 and the
        // result 355.
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t^2 - 2t^3 has zero slope at both ends, so motion starts and stops gently: t
        // = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target; velocity carries state between frames. Never overshoots.
    // A non-positive deltaTime leaves current and velocity alone (the plain formula would divide by it).
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        // Written as a negation so that a NaN deltaTime also returns here.
        if (!(deltaTime > 0.0f)) return current;
        // The floor keeps omega finite when smoothTime is zero or negative.
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // A rational approximation of e^-x that stays between 0 and 1 for positive x; at x = 1 it
        // gives 0.3683 against 0.3679.
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        const float originalTo = target;
        // Limits speed by limiting how far away the spring thinks its target is. From 0 towards
        // 100 with maxSpeed 10 and smoothTime 0.5, change is cut to -5 and the working target
        // becomes 5.
        const float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        // Both sides agree when output has passed the real target from whichever side current
        // started, so it snaps there. originalTo is needed because target may have been pulled
        // closer above.
        if ((originalTo - current > 0.0f) == (output > originalTo)) {
            output = originalTo;
            velocity = 0.0f; // (output - originalTo) / deltaTime
        }
        return output;
    }
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
        // An infinite limit makes the clamp on change a no-op.
        return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
    }

private:
    // Out-of-range and NaN inputs saturate instead of being undefined behaviour.
    static int ToIntSaturated(float f) {
        // NaN would fail both range tests and reach the cast, so it is caught first.
        if (std::isnan(f)) return 0;
        // Compares with 2^31, which a float holds exactly; the largest int, 2147483647, has no
        // exact float.
        if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

} // namespace engine
