/*
 * Builds rotations from Euler angles, an axis and angle, or direction vectors, reads angles back
 * out of them, and blends between them. Angles enter and leave in degrees and become radians only
 * around the PortableMath calls. Blends and basis conversions end in Normalize, which also turns a
 * near-zero quaternion into identity. Since q and -q are one rotation, the blending and Angle code
 * handles the sign of the dot product so that the shorter way round is used. RotateTowards
 * combines Angle with SlerpUnclamped, which hands nearly equal inputs to LerpUnclamped.
 */
#include "engine/core/Quaternion.h"

#include <cmath>
#include <ostream>

#include "engine/core/PortableMath.h"

namespace engine {

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and needs a turn added to become 270, while
// 450 gives 90 directly.
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f; // -1e-6 + 360 rounds to 360
    return d;
}

// Rotation whose matrix has the given orthonormal columns (the images of +x, +y, +z).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    // For a unit quaternion the trace is 4 * w * w - 1, so s in the first branch is 4w: identity
    // has trace 3, s = 4 and w = 1. The other branches do the same for x, y or z, and off-diagonal
    // sums and differences over s give the remaining components.
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest component so precision holds for every orientation.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

namespace {

// Sine and cosine of a half angle. Those of a zero (of either sign) are exact, so the common
// turns about one axis skip two of the three library calls without changing a bit.
void HalfTurn(float degrees, float& sine, float& cosine) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    if (half == 0.0f) {
        sine = half;
        cosine = 1.0f;
        return;
    }
    sine = PortableMath::Sin(half);
    cosine = PortableMath::Cos(half);
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    float sx, cx, sy, cy, sz, cz;
    HalfTurn(xDegrees, sx, cx);
    HalfTurn(yDegrees, sy, cy);
    HalfTurn(zDegrees, sz, cz);
    const Quaternion qx{sx, 0, 0, cx};
    const Quaternion qy{0, sy, 0, cy};
    const Quaternion qz{0, 0, sz, cz};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix formulas below hold only for unit length.
    const Quaternion q = Normalize(*this);
    // Matrix entries of R = Ry * Rx * Rz that the angles are read from.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m21 = 2.0f * (q.y * q.z + q.w * q.x);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // m12 = -sin(pitch), (m02, m22) = cos(pitch) * (sin(yaw), cos(yaw)); atan2 keeps precision near +-90.
    const float cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const float pitch = PortableMath::Atan2(-m12, cosPitch);
    float yaw, roll;
    if (cosPitch > 1e-6f) {
        yaw = PortableMath::Atan2(m02, m22);
        // Roll from Ry(yaw)^T * R, whose first row is (cos roll, -sin roll, 0); this stays consistent
        // with the yaw actually chosen even when cos(pitch) is small.
        const float sy = PortableMath::Sin(yaw), cy = PortableMath::Cos(yaw);
        roll = PortableMath::Atan2(sy * m21 - cy * m01, cy * m00 - sy * m20);
    } else {
        // With cos(pitch) near zero, yaw and roll turn about the same axis and only their
        // combination can be read. Taking roll as 0 leaves R = Ry * Rx, whose first column is (cos
        // yaw, 0, -sin yaw).
        yaw = PortableMath::Atan2(-m20, m00);
        roll = 0.0f;
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Choosing w >= 0 keeps the angle at 180 or less: 270 about +y is reported as 90 about -y.
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    angleDegrees = 2.0f * PortableMath::Acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // s is the sine of the half angle. Without a turn there is no axis to recover, so a fixed one
    // stands in and the division by zero is avoided.
    axis = s > 1e-6f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right;
}

Quaternion Quaternion::AngleAxis(float angleDegrees, const Vector3& axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return identity;
    const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = PortableMath::Sin(half);
    return {n.x * s, n.y * s, n.z * s, PortableMath::Cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity;
    const Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::forward, f);
    // f and r are perpendicular unit vectors, so their cross product already has unit length.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return identity;
    const float d = Vector3::Dot(a, b);
    // Directions within about 0.08 degrees of each other count as equal.
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors: half a turn about any perpendicular axis.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        // The first cross product vanishes when a lies along x, and up cannot be parallel to a as
        // well. AngleAxis normalises whichever axis is chosen.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // c has length sin(angle) and 1 + d is 1 + cos(angle). Their ratio is tan(angle / 2), so
    // normalising yields the half-angle quaternion without trigonometry. From +x to +y, (0, 0, 1,
    // 1) becomes about (0, 0, 0.707, 0.707), a quarter turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-6f) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the rotation angle, hence the doubling. Rotations
    // closer than about 0.16 degrees read as exactly 0, which RotateTowards tests for.
    return d > 1.0f - 1e-6f ? 0.0f : PortableMath::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) { // take the shorter arc
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // The weights below divide by sin(theta), which tends to zero as the inputs meet, so nearly
    // equal rotations are blended linearly instead.
    if (cosTheta > 1.0f - 1e-6f) return LerpUnclamped(a, end, t);
    const float theta = PortableMath::Acos(Mathf::Min(cosTheta, 1.0f));
    const float sinTheta = PortableMath::Sin(theta);
    // At t = 0.5 and theta = 60 degrees both weights are 0.5 / 0.866, about 0.577. A t outside 0
    // to 1 continues along the same arc.
    const float wa = PortableMath::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = PortableMath::Sin(t * theta) / sinTheta;
    return Normalize(
        {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating the weight of b picks the shorter arc. For calls from SlerpUnclamped the flip is
    // already done and the sign stays 1.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t, wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // This also keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    // The step becomes a fraction of the whole angle: 30 of 90 degrees gives t = 1/3. The cap at 1
    // prevents overshoot, while a negative step gives a negative t and turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace engine
