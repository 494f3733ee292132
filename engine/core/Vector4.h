/*
 * Provides a small value type with four floats and the arithmetic, interpolation and projection
 * built on them. Most operations return a new vector, while the compound assignments and Normalize
 * write back the result of their value-returning counterparts. Lengths, distances and the tolerant
 * equality all rest on SqrMagnitude, which needs no square root and so stays usable in constant
 * expressions.
 */
#pragma once
// 4D float vector: homogeneous coordinates, shader parameters, packed colours.
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cmath>
#include <iosfwd>

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // Widening is implicit with w = 0 (a direction); pass w = 1 explicitly for a point.
    constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // z and w are left to their member initialisers, so both become 0.
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    explicit constexpr operator Vector2() const { return {x, y}; }

    // Any index other than 0, 1 or 2 selects w.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
    Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    Vector4& operator*=(float s) { return *this = *this * s; }
    Vector4& operator/=(float s) { return *this = *this / s; }

    // Tolerant: equal when the distance between the two is below 1e-5, whose square is the 1e-10
    // used here. A NaN component makes the comparison false. Use Exact for a bitwise-strict need
    // such as detecting tiny movements.
    constexpr bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }
    constexpr bool Exact(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float mag = Magnitude();
        // A length of 1e-5 or less gives the zero vector, which avoids dividing by zero or
        // magnifying rounding noise.
        return mag > 1e-5f ? *this / mag : Vector4{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    // t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sqrDist = to.SqrMagnitude();
        // Equal points return early because the division below would be by zero. The sign test
        // matters since squaring hides it: a negative delta must not snap to the target but move
        // away from it. From 0 to 10 along x, a delta of 3 gives 3 and a delta of 12 gives 10.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
    }
    static constexpr Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        if (sqr < Mathf::Epsilon) return {};
        // Dividing by the squared length means onNormal need not be normalized: (3, 4, 0, 0) onto
        // (2, 0, 0, 0) scales by 6 / 4 and gives (3, 0, 0, 0).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }

    // Only declared here because Vector4 is still incomplete; the constexpr definitions follow the
    // struct.
    static const Vector4 zero, one;
};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0};
inline constexpr Vector4 Vector4::one{1, 1, 1, 1};

std::ostream& operator<<(std::ostream& os, const Vector4& v);

} // namespace engine
