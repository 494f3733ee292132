/*
 * Extends the same value-style arithmetic to three components, adding Cross and the plane and axis
 * helpers that need a third dimension. Cross supplies the turn direction for SignedAngle, Project
 * does the work for ProjectOnPlane, and both Lerp and the short SmoothDamp forward to a more
 * general form. Handedness matters when Cross or SignedAngle is used, as swapping the two operands
 * flips the sign of the result. Vector2 values enter implicitly, so a 2D point can be passed where
 * a const Vector3& is expected.
 */
#pragma once
// 3D float vector in the engine's left-handed space: +x right, +y up, +z forward.
// == is tolerant (squared distance below 1e-10); Exact compares exactly.
#include "engine/core/Mathf.h"
#include "engine/core/Vector2.h"

#include <cmath>
#include <iosfwd>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    // The default z lets a pair such as {x, y} build a vector lying in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Widening from 2D is implicit (z = 0); narrowing drops z and must be asked for: Vector2(v).
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    explicit constexpr operator Vector2() const { return {x, y}; }

    // Index 0 is x and 1 is y; any other value, negative ones included, reaches z.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // There is no zero check: dividing by 0 gives infinities, or NaN for components that are 0
    // themselves.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }

    // A Vector2 on the right is widened first, so its z counts as 0. Use Exact where small
    // differences matter, for example to detect that a stored value changed at all.
    constexpr bool operator==(const Vector3& o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }
    constexpr bool Exact(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    // Cheaper than Magnitude for comparing lengths, provided the limit is squared as well. Squares
    // overflow a float to infinity once the length passes about 1.8e19.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors shorter than 1e-5 normalise to zero rather than to noise.
    Vector3 Normalized() const {
        const float mag = Magnitude();
        // The strict comparison also sends a NaN length to the zero vector, so callers must be
        // ready for a result that is not of unit length.
        return mag > 1e-5f ? *this / mag : Vector3{};
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Cross(up, forward) == right in this left-handed space.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // With a = up and b = forward, x is 1 * 1 - 0 * 0 = 1 and the others are 0, which is
        // right. Swapping a and b negates the result, and parallel inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // The struct has no vector-by-vector * operator, so component-wise products go through here.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Clamping t keeps the result between a and b, where LerpUnclamped would overshoot.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 to = target - current;
        const float sqrDist = to.SqrMagnitude();
        // Arriving returns target itself, so a caller stepping each frame lands on it exactly
        // instead of hovering around it through rounding.
        if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // A negative delta gets here and steps away: from zero, target (0, 0, 5) and delta -2 give
        // (0, 0, -2).
        return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        // For (0, 3, 4) and maxLength 2, 25 exceeds 4, so the vector is divided by 5 and doubled
        // to (0, 1.2, 1.6).
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        // The limit applies to the product of both lengths, so a short vector paired with a long
        // one can still be measured.
        if (denominator < 1e-15f) return 0.0f;
        return PortableMath::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle signed by the turn about axis: SignedAngle(forward, right, up) == +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the side axis points to matters, not its length; the size of the angle is measured
        // between the vectors themselves, not their projections around axis.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        // A normal this short has no usable direction, so the projection is zero and
        // ProjectOnPlane then returns v unchanged.
        if (sqr < Mathf::Epsilon) return {};
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removes the part along the normal: (3, 4, 0) with normal (0, 2, 0) loses (0, 4, 0) and
        // leaves (3, 0, 0). The normal need not be unit length.
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // Unlike Project, this relies on a unit normal; a longer one would over-correct and change
        // the length of the result.
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        // Each axis is chosen separately, so the result can be a corner that is neither input: (1,
        // 5, 0) and (3, 2, 0) give (1, 2, 0).
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    // Mathf::SmoothDamp per vector; maxSpeed limits the length of the step, not each axis.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float deltaTime) {
        // Infinity stands for no speed limit. The same velocity variable is handed on by
        // reference, so it should be kept per moving value.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    static const Vector3 zero, one, up, down, left, right, forward, back;
};

// Being inline, these have one definition shared by all files that include the header, and being
// constexpr they are ready before any dynamic initialisation runs.
inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};

std::ostream& operator<<(std::ostream& os, const Vector3& v);

} // namespace engine
