#pragma once
// Unit quaternion rotation (x, y, z, w; identity has w = 1). Angles at the API are degrees.
// Euler angles apply z (roll) first, then x (pitch), then y (yaw): Euler(x, y, z) == qy * qx * qz.
#include "engine/core/Vector3.h"

#include <iosfwd>

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    // a * b rotates by b first, then by a.
    constexpr Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w(q x v) + 2 q x (q x v), without building the matrix.
        const Vector3 q{x, y, z};
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }

    // q and -q are the same rotation, so both compare equal.
    constexpr bool operator==(const Quaternion& o) const { return Mathf::Abs(Dot(*this, o)) > 1.0f - 1e-6f; }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }
    constexpr bool Exact(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // Degrees, each in [0, 360). Near pitch +-90 (gimbal lock) z is 0 and y carries the whole turn.
    Vector3 eulerAngles() const;
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    Quaternion Normalized() const { return Normalize(*this); }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A zero axis gives identity.
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis);
    // Rotation taking +z to forward with +y as close to up as possible. Zero forward gives identity;
    // forward parallel to up falls back to the shortest turn from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static constexpr Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    // Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Component lerp along the shorter arc, then normalised: cheaper than Slerp, uneven speed.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    static const Quaternion identity;
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// Inline: every world-space set on a child transform inverts its parent's rotation.
constexpr Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (sqr <= 0.0f) return identity;
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

} // namespace engine
