/*
 * Holds two floats and builds the rest on them: lengths, distances and the tolerant == rest on
 * SqrMagnitude, while angles, projection and reflection rest on Dot. Operators and helpers hand
 * back new vectors; the mutable index, the compound assignments and Normalize change the object in
 * place. Normalized, Angle, Project and MoveTowards guard against a zero length before dividing,
 * whereas the / operators follow plain float division. SmoothDamp also takes a velocity by
 * reference, which belongs to the caller.
 */
#pragma once
// 2D float vector (screen and UI space, track lanes). == is tolerant; Exact compares exactly.
#include "engine/core/Mathf.h"

#include <cmath>
#include <iosfwd>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Any index other than 0 reaches y; there is no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Component-wise, as Scale.
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    // A zero component in o gives infinity or NaN in that component only.
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }

    // The squared limit means a distance under 1e-5: a gap of 0.000009 is equal, 0.00002 is not.
    // Such equality is not transitive, so it does not suit hashing or sorted keys. A NaN component
    // makes the vectors unequal, and so does an infinite one, because infinity minus itself is
    // NaN.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
    constexpr bool Exact(const Vector2& o) const { return x == o.x && y == o.y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors shorter than 1e-5 normalise to zero rather than to noise.
    Vector2 Normalized() const {
        const float mag = Magnitude();
        // A NaN length fails this test too and yields zero.
        return mag > 1e-5f ? *this / mag : Vector2{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // A t outside 0 to 1 extrapolates: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 to = target - current;
        const float sqrDist = to.SqrMagnitude();
        // The zero test prevents 0 / 0 below. The sign test is needed because squaring hides a
        // negative delta, which must fall through and move away from the target.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // From (0, 0) towards (3, 4) with delta 2: sqrDist is 25, the direction (0.6, 0.8), the
        // result (1.2, 1.6).
        return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        // Comparing squares saves the root when v is short enough, and a zero v never gets as far
        // as the division.
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of near-parallel vectors just past 1, outside the domain of
        // acos, hence the clamp.
        return PortableMath::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The 2D cross product supplies the sign: (1, 0) to (0, 1) gives 1, so +90.
        const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static constexpr Vector2 Project(const Vector2& v, const Vector2& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::Epsilon) return {};
        // Dividing by the squared length lets onNormal have any length: (3, 4) onto (2, 0) is (2,
        // 0) * 6 / 4 = (3, 0).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // The normal must have unit length, since nothing here divides by it: (1, -1) off (0, 1)
        // gives (1, 1).
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }

    // Mathf::SmoothDamp per vector; maxSpeed limits the length of the step, not each axis.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 zero, one, up, down, left, right;
};

inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::left{-1, 0};
inline constexpr Vector2 Vector2::right{1, 0};

std::ostream& operator<<(std::ostream& os, const Vector2& v);

} // namespace engine
